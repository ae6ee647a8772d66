// The far field of a designed pyramidal horn by the radiation integral of its
// aperture field: the TE10 cosine across the H-plane side A (x), uniform
// across the E-plane side B (y), each flare's spherical phase taken as the
// true path from that plane's apex, sqrt(x^2 + R^2) - R with R the apex's
// axial distance, and a Huygens element (1 + cos theta) / 2. The field
// separates, F(theta, phi) = Fx(sin theta cos phi) Fy(sin theta sin phi), so
// each side's one-dimensional integral is tabulated once against its sine
// and read by linear interpolation: every user of the pattern reads the same
// numbers. Ludwig's third definition with the co-polar reference along y:
// a Huygens aperture field along y radiates no cross-polar part in it, so the
// cross-polar field is zero at every angle. Phase is referred to the aperture
// centre and the field normalised to 1 on the axis. All in double.
#ifndef ZOLV_ANALYSIS_APERTURE_PATTERN_H_
#define ZOLV_ANALYSIS_APERTURE_PATTERN_H_

#include <complex>
#include <optional>
#include <vector>

#include "base/plane.h"
#include "design/design_setup.h"
#include "design/horn_record.h"

namespace zolv {

struct ApertureHorn {
  double a_cm = 0, b_cm = 0;            // H- and E-plane sides
  double apex_h_cm = 0, apex_e_cm = 0;  // each plane's apex behind the aperture
  double wl_cm = 0;
};

// The horn of the planes h and e (side and slant length) at wavelength wl.
ApertureHorn aperture_horn(const PlaneValues& h, const PlaneValues& e, double wl_cm);

struct AperturePattern {
  double wl_cm = 0;
  // Each side's integral at sine i / (size - 1), i = 0 .. size - 1, already
  // divided by its value on the axis.
  std::vector<std::complex<double>> fx, fy;
  // A horn of revolution's integrals C0 and C2 on the same sines instead
  // (see analysis/circular_pattern.h); empty for a pyramidal horn.
  std::vector<std::complex<double>> c0, c2;
};

AperturePattern aperture_pattern(const ApertureHorn& horn);

struct HornField {
  std::complex<double> co, cross;
};

// The field at theta (0 to pi) and phi (from the H plane), radians.
HornField horn_field(const AperturePattern& p, double theta, double phi);

// The angle step, degrees, at which a horn's cuts carry its pattern to the
// dish's integrals: 0.5, halved for each doubling of the longer side beyond
// 6 wavelengths, so that its main beam (some 60 wl / side degrees wide)
// takes 20 steps or more.
double feed_cut_step(const AperturePattern& p);

// One polar cut at phi degrees, theta at 0, step, 2 step, ... up to 180.
struct PatternCut {
  double phi_deg = 0;
  std::vector<double> theta_deg;
  std::vector<std::complex<double>> co, cross;
};

// The cuts a feed of this kind is written as and integrated from: phi 0 (H
// plane) to 90 (E plane) in phi_intervals steps, enough for the phi average
// of a field even about both principal planes whose lobes across phi number
// about the longer side in wavelengths. Precondition: step > 0.
int phi_intervals(const AperturePattern& p);
std::vector<PatternCut> feed_cuts(const AperturePattern& p, double step_deg);

// The power level of the co-polar field in the plane (phi 0 for H, 90 for
// E) at `degrees` against the axis, dB; none at a null.
std::optional<double> integral_level_db(const AperturePattern& p, Plane plane, double degrees);

// A design angle at which the integral's level and the tables' (the
// analysis's edge taper there) differ by more than kLevelGapDb.
struct LevelGap {
  Plane plane = Plane::kH;
  float degrees = 0;
  double tables_db = 0, integral_db = 0;
};
inline constexpr double kLevelGapDb = 0.25;

// The gaps of the horn's planes at h_deg and e_deg (the run's design angles).
std::vector<LevelGap> level_gaps(const AperturePattern& p, const DesignSetup& setup,
                                 const HornRecord& horn, float h_deg, float e_deg);

// 4 pi |co(0)|^2 over the power radiated in all directions, dBi.
double aperture_directivity_dbi(const AperturePattern& p);

}  // namespace zolv

#endif  // ZOLV_ANALYSIS_APERTURE_PATTERN_H_
