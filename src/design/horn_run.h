// A horn run of the commands: the horn inputs (edge taper, the two angles, the
// frequency and the input guide) as given, their checks, and the designs that
// rest on them, computed by the same functions as the dialogue.
#ifndef ZOLV_DESIGN_HORN_RUN_H_
#define ZOLV_DESIGN_HORN_RUN_H_

#include <optional>
#include <string>
#include <vector>

#include "base/status.h"
#include "design/design_setup.h"
#include "design/horn_design.h"
#include "design/optimum_gain.h"

namespace zolv {

// What the command line said, before checks. Each number is the float that
// the dialogue reads from the same text, widened to double.
struct HornOptions {
  std::optional<double> taper, h_angle, e_angle, freq;
  std::optional<double> gain;      // --gain G (dBi): the optimum-gain horn instead of a taper
  std::string guide;               // --guide NAME (WR90 / WR-90)
  std::vector<double> guide_size;  // --guide-size A,B (cm)
};

struct HornRun {
  DesignInputs in;          // as used (floats, as the dialogue would store them)
  std::string guide_label;  // "WR90" or "typed 2.286 x 1.016 cm"
  DesignSetup setup;        // prepare_design(in)
  // The first series' S = 0.1 ... 1.0 and their u; none when a point has no u.
  std::optional<FirstPlaneCurve> first_curve;
  std::optional<SecondPlaneCurve> second_curve;  // none: no design can succeed
  float cutoff_ghz = 0;                          // TE10 cut-off of the guide
  float next_cutoff_ghz = 0;                     // lower of TE20 and TE01
  std::vector<std::string> warnings;  // cut-off, overmoded (printed on stderr, kept in JSON)
  // A gain run (--gain): the gain asked, dBi, and the optimum-gain horn; no
  // taper, no angles and no curves then.
  std::optional<float> gain_dbi;
  OptimumGainResult optimum;
  // --gain --exact: the horn above is the method's horn of this formula gain,
  // whose aperture integral reaches the gain asked (see analysis/exact_gain.h).
  struct ExactGain {
    float formula_dbi = 0, integral_dbi = 0;
  };
  std::optional<ExactGain> exact_gain;
};

// What the program computes with. The tables' amplitudes have four
// decimals: 0.0001 is 80 dB. From 0.1 GHz (a wavelength of 3 m; the largest
// EIA guide, WR2300, starts at 0.32 GHz) to 1000 GHz (0.3 mm; the smallest
// standard guides end near 1.1 THz). A guide side from 10 micrometres to 10 m
// (WR2300 is 58.4 cm wide).
inline constexpr double kMaxTaperDb = 80;
inline constexpr double kMinFreqGhz = 0.1;
inline constexpr double kMaxFreqGhz = 1000;
inline constexpr double kMinGuideCm = 0.001;
inline constexpr double kMaxGuideCm = 1000;

// Checks ranges and builds the run. A usage error is a Status whose message
// names the option, the value and its unit, e.g. "--taper -3: the edge taper
// must be above 0 dB". The angles widened by the obliquity factor must stay
// below 90 degrees: beyond, no aperture of the tables reaches the taper and
// the design's formulas lose their meaning.
Status resolve_horn(const HornOptions& options, HornRun* run);

// The optimum-gain horn of a gain run; none when the run is not one or has
// no such horn (see run.optimum.miss).
std::optional<HornDesign> gain_design(const HornRun& run);

// Why a gain run has no horn, for the user; empty when it has one or is no
// gain run.
std::string gain_miss_text(const HornRun& run);

// The design of S, the one rule of every command: an S equal to one of the
// first series' values 0.1, 0.2, ..., 1.0 (as floats) is that series horn,
// as the dialogue's first series printed it; any other S is designed as the
// dialogue designs a further S typed after Y, its aperture read off the
// first series' curve. None: no horn for that S.
std::optional<HornDesign> design_for_s(const HornRun& run, float s);

// design_for_s, or the failure that says S has no horn.
Status design_of_s(const HornRun& run, float s, HornDesign* design);

// A typed S lies above 0 and at most kMaxS wavelengths.
inline constexpr float kMaxS = 1e9f;

// The usage error for an S outside those bounds, naming `typed` as given.
Status check_s(const std::string& typed, float s);

}  // namespace zolv

#endif  // ZOLV_DESIGN_HORN_RUN_H_
