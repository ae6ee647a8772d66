// The design of a horn of revolution (conical, dual-mode or corrugated)
// from the targets of a pyramidal horn's run: an edge taper at one angle
// (the horn is nearly symmetric; the angle's plane is met, the other
// plane's level reported), or a gain.
//
// A taper run fixes the rim's phase error S (wavelengths; the flare follows
// from it and the aperture) and solves the aperture radius: from the
// pattern of the aperture in phase (the textbook's universal pattern of the
// family), or with --exact from the pattern with the flare's true phase, so
// that the horn's own analysis meets the taper. Every figure reported is of
// the true phase.
//
// A gain run takes the family's optimum-gain horn: the S at which, for a
// slant length, the aperture integral's gain is highest, with the gain the
// textbook's efficiency gives (conical: d = sqrt(3 lambda L), e_ap 0.52;
// dual-mode S 0.44 and 0.44, corrugated 0.48 and 0.43, found by the same
// integral: tests/reference/circular_pattern.py); --exact solves the radius
// at that S whose directivity is the gain asked within 0.1 dB.
//
// Dual-mode: the TM11/TE11 ratio is the one that gives the E and H planes
// the same level at the design angle (at -10 dB for a gain run): a feed's
// rim is lit the same all round, which is what the dish's efficiency asks.
// The ratio of least 45-degree cross-polar is found beside it and reported;
// they differ little. The step and its throat are those of
// throat_for_ratio (circular_design.cc); the phasing section brings
// the two modes in phase at the aperture. Its band of equal beams is where
// the E- and H-plane levels at the design angle stay within 1 dB.
//
// Corrugated: the profile of analysis/circular_profile.h; its band of
// balanced-hybrid operation is where the peak 45-degree cross-polar of the
// first-order departure (analysis/circular_modes.h) stays below -30 dB.
#ifndef ZOLV_ANALYSIS_CIRCULAR_DESIGN_H_
#define ZOLV_ANALYSIS_CIRCULAR_DESIGN_H_

#include <optional>
#include <string>
#include <vector>

#include "analysis/circular_pattern.h"
#include "analysis/revolved_runs.h"
#include "base/plane.h"
#include "base/status.h"
#include "design/circular_horn.h"
#include "tables/circular_guides.h"

namespace zolv {

inline constexpr double kDefaultCircularS = 0.25;        // a taper run's rim phase error, wl
inline constexpr double kSmallCircularApertureWl = 1.5;  // diameter
inline constexpr double kLargeCircularPhaseErrorWl = 0.5;
inline constexpr double kCircularTaperMissDb = 0.5;
inline constexpr double kEqualBeamsDb = 1;
inline constexpr double kBalancedCrossDb = -30;
inline constexpr double kGainToleranceDb = 0.1;
// A dual-mode step's wider radius puts TM11's cut-off at F / 1.13 or lower
// (k r >= 4.33): a mode nearer its cut-off is cut off by a fraction of a
// millimetre of workshop or mesh error, its phasing swings with the
// frequency, and the aperture just beyond throws much of it back. In openEMS
// (doc/revolved_horns.md) steps at k r 3.86 and 4.10 came out 14 and 8 dB
// wide of the E plane predicted, steps at 4.36 and 4.58 within 3.2 dB, as
// the other families' horns of that size. A beam too wide for the narrowest
// such aperture is refused.
inline constexpr double kTm11CutoffMargin = 1.13;

struct CircularTargets {
  HornFamily family = HornFamily::kConical;
  double freq_ghz = 0;
  double guide_diameter_cm = 0;
  std::string guide_label;  // "Ku_Low" or "typed 2 cm"
  std::optional<double> taper_db;
  double angle_deg = 0;
  Plane plane = Plane::kH;  // where the taper is met
  double s_wl = kDefaultCircularS;
  std::optional<double> gain_dbi;
  bool exact = false;
};

enum class CircularFlag {
  kSmallAperture,     // diameter under kSmallCircularApertureWl: the aperture model does not hold
  kLargePhaseError,   // S above kLargeCircularPhaseErrorWl
  kGuideBelowCutoff,  // the input guide passes no TE11
  kGuideOvermoded,    // the input guide passes TM01 too
  kTaperMissed,       // the design plane's level misses the taper by over kCircularTaperMissDb
  kGainMissed,        // a gain run's directivity misses the gain by over kGainToleranceDb
  kRatioUnreachable,  // no step between the cut-offs gives the ratio: the nearest taken
  kPlanesUnequal,   // dual-mode: no ratio evens the planes at the angle (over kEqualBeamsDb apart)
  kShortConverter,  // the horn is shorter than its mode converter
};

// A frequency of a band figure.
struct CircularBandPoint {
  double freq_ghz = 0;
  double level_h_db = 0, level_e_db = 0;  // at the design angle
  double cross_db = 0;                    // peak 45-degree cross-polar
};

struct CircularDesign {
  CircularTargets targets;
  CircularHorn horn;
  double wl_cm = 0;
  CircularCutoffs cutoffs;  // of the input guide
  double s_wl = 0;          // the rim's phase error
  double flare_deg = 0;
  double axial_length_cm = 0;
  // The design angle's levels (a gain run: at the H plane's -10 dB angle).
  double angle_deg = 0;
  double level_h_db = 0, level_e_db = 0, level_45_db = 0;
  std::optional<double> half_width_10_h_deg, half_width_10_e_deg;  // -10 dB
  double cross_peak_db = 0;                                        // 45-degree plane, to 90 deg
  double directivity_dbi = 0;
  double aperture_efficiency = 0;          // of aperture theory
  CircularPhaseCentre centre_h, centre_e;  // over the cone to the design angle
  // Dual-mode.
  double throat_radius_cm = 0;  // before the step (the guide's, or tapered out to it)
  double step_radius_cm = 0, phasing_length_cm = 0;
  double tm11_ratio = 0;  // chosen
  double least_cross_ratio = 0, least_cross_db = 0;
  // Corrugated.
  double pitch_cm = 0, tooth_cm = 0, slot_depth_cm = 0;  // the aperture's slot
  int converter_slots = 0;
  // The band of equal beams (dual-mode) or of balanced-hybrid operation
  // (corrugated), GHz; none where the design frequency itself is outside.
  std::optional<double> band_low_ghz, band_high_ghz;
  std::vector<CircularBandPoint> band;  // 0.8 F to 1.2 F
  RevolvedRunRange full_wave;           // what openEMS said of horns like it
  std::vector<CircularFlag> flags;
  bool has(CircularFlag f) const;
};

// The horn of the targets. A target no horn of the family meets (an aperture
// not wider than the guide, a dual-mode aperture too small for a step clear
// of TM11's cut-off) is a failure saying why.
Status design_circular(const CircularTargets& targets, CircularDesign* design);

// The horn of `d` as built at each frequency: the levels at its design
// angle and the peak 45-degree cross-polar.
std::vector<CircularBandPoint> circular_band(const CircularDesign& d,
                                             const std::vector<double>& freqs_ghz);

// The name of a family as the options spell it: "conical", "dual-mode"...
const char* family_name(HornFamily family);

}  // namespace zolv

#endif  // ZOLV_ANALYSIS_CIRCULAR_DESIGN_H_
