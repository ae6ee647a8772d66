// The wall of each family of horn of revolution from its few numbers: the
// guide's radius, the aperture's radius and slant length (one cone between
// them), and for the dual-mode horn its step and phasing section, for the
// corrugated horn its slots.
//
// Slot rules of the corrugated horn (all at the design wavelength): pitch
// lambda / 8, well inside the lambda / 3 beyond which the slots stop acting
// as one surface reactance; teeth a fifth of the pitch (slots 0.8 pitch
// wide), thin enough for the slots' reactance to rule and thick enough to
// machine. The mode converter is the slots of the first wavelength of wall,
// their depths falling linearly from lambda / 2 (a wall that still looks
// smooth to TE11) to the balanced depth; beyond, every slot is of the
// balanced depth of its radius (about lambda / 4). The horn ends in a tooth.
#ifndef ZOLV_ANALYSIS_CIRCULAR_PROFILE_H_
#define ZOLV_ANALYSIS_CIRCULAR_PROFILE_H_

#include "design/circular_horn.h"

namespace zolv {

inline constexpr double kSlotsPerWavelength = 8;
inline constexpr double kToothOfPitch = 0.2;
inline constexpr double kConverterWavelengths = 1;

// The cone's half-angle, radians, of an aperture of radius a and slant L.
double flare_angle(double aperture_radius_cm, double slant_cm);

// The slant length whose rim lies s wavelengths behind the centre's path:
// L - sqrt(L^2 - a^2) = s wl. Needs a > s wl.
double slant_for_phase_error(double aperture_radius_cm, double s_wl, double wl_cm);

// The rim's phase error, wavelengths, of aperture radius a and slant L.
double phase_error_wl(double aperture_radius_cm, double slant_cm, double wl_cm);

// One cone from the guide's radius at z = 0 to the aperture (the conical
// horn's wall, and the corrugated horn's teeth).
CircularHorn cone_horn(HornFamily family, double freq_ghz, double guide_diameter_cm,
                       double aperture_radius_cm, double slant_cm);

// The dual-mode horn: from the guide's mouth a gentle taper (half-angle
// kThroatTaper, which turns no TE11 into TM11) out to the throat's radius
// when that is wider than the guide (TM01 may propagate there: TE11 on a
// wall of revolution excites only modes of its own cos phi order), the
// step to step_radius, a phasing section of that radius `phasing_cm` long,
// then a cone to the aperture of the slant given (none when the aperture
// is the step's).
inline constexpr double kThroatTaper = 0.1745329252;  // 10 degrees
struct DualModeThroat {
  double radius_cm = 0;  // before the step
  double step_radius_cm = 0;
};
CircularHorn dual_mode_horn(double freq_ghz, double guide_diameter_cm, const DualModeThroat& throat,
                            double phasing_cm, double aperture_radius_cm, double slant_cm);

// The slots of the mode converter by the rules above.
int converter_slots();

// The corrugated horn: the cone with its slots by the rules above.
CircularHorn corrugated_horn(double freq_ghz, double guide_diameter_cm, double aperture_radius_cm,
                             double slant_cm);

// The axial length, guide mouth to aperture.
double horn_axial_length(const CircularHorn& horn);

}  // namespace zolv

#endif  // ZOLV_ANALYSIS_CIRCULAR_PROFILE_H_
