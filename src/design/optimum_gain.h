// The optimum-gain pyramidal horn for a wanted gain, by the classical method:
// each plane's aperture is the one of greatest gain for its slant length
// (A = sqrt(3 wl rho_h), B = sqrt(2 wl rho_e)), and chi = rho_e / wl is the
// root, nearest chi1 = G / (2 pi sqrt(2 pi)), of
//
//   (sqrt(2 chi) - b/wl)^2 (2 chi - 1)
//       = (G / (2 pi) sqrt(3 / (2 pi chi)) - a/wl)^2 (G^2 / (6 pi^3 chi) - 1),
//
// which says that both planes reach the guide at one axial length; then
// rho_h = G^2 wl / (8 pi^3 chi). G is linear. The formula's gain is the
// target; the program's own gain tables then give the horn's gain, which
// differs from it by a few tenths of a decibel.
#ifndef ZOLV_DESIGN_OPTIMUM_GAIN_H_
#define ZOLV_DESIGN_OPTIMUM_GAIN_H_

#include <optional>

#include "design/design_setup.h"
#include "design/horn_design.h"

namespace zolv {

struct OptimumGainHorn {
  double chi1 = 0;   // the first trial chi
  double chi = 0;    // rho_e / wl
  double rho_e = 0;  // E-plane slant length, cm
  double rho_h = 0;  // H-plane slant length, cm
  double a = 0;      // H-plane aperture A, cm
  double b = 0;      // E-plane aperture B, cm
  // Each plane's length along the axis from the guide to the aperture, cm:
  // (side - guide side) sqrt((rho / side)^2 - 1/4). Equal at the root.
  double axial_e = 0;
  double axial_h = 0;
};

// Why there is no optimum-gain horn.
enum class OptimumGainMiss {
  kNone,
  kNoRoot,        // the equation has no root in the range of horns
  kUnderGuide,    // an aperture comes out no larger than the guide
  kLengthsApart,  // the two planes' axial lengths differ (root not reached)
};

struct OptimumGainResult {
  std::optional<OptimumGainHorn> horn;
  OptimumGainMiss miss = OptimumGainMiss::kNone;
};

// For the gain `gain_dbi`, wavelength `wl` (cm) and guide a x b (cm).
OptimumGainResult optimum_gain_horn(double gain_dbi, double wl, double a, double b);

// Relative difference of the two planes' axial lengths above which the root
// is taken as not reached.
inline constexpr double kAxialMismatch = 1e-6;

// The set-up of a gain run: the wavelength (30 / f, as for a taper) and the
// guide of `in`, whose taper and angles are 0; the E plane first, as the
// design puts it when nothing tells the planes apart. No modified angles are
// used (they read 0), so no taper design can be made on it.
DesignSetup optimum_gain_setup(const DesignInputs& in);

// The horn as a design of `setup` (its wavelength and guide; the E plane
// first): each plane's S from its side and slant length, and the gain from the
// program's tables. None when a formula has no finite value.
std::optional<HornDesign> optimum_gain_design(const DesignSetup& setup, const OptimumGainHorn& h);

}  // namespace zolv

#endif  // ZOLV_DESIGN_OPTIMUM_GAIN_H_
