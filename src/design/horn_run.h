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

namespace zolv {

// What the command line said, before checks. Each number is the float that
// the dialogue reads from the same text, widened to double.
struct HornOptions {
  std::optional<double> taper, h_angle, e_angle, freq;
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

// The design for phase-error value s of the first plane, as the dialogue would
// analyse it: when s is one of the first series' values, that design;
// otherwise the design of a typed further S.
std::optional<HornDesign> design_for_s(const HornRun& run, float s);

// The first plane's u for a typed further S, as the dialogue reads it off the
// first series' curve.
std::optional<float> further_s_u(const HornRun& run, float s);

// The design of the run for first-plane aperture u1 (none: no design) and S.
std::optional<HornDesign> design_at(const HornRun& run, std::optional<float> u1, float s);

// Speed of light in cm/ns, for the guide cut-off frequencies.
inline constexpr double kLightCmPerNs = 29.9792458;

}  // namespace zolv

#endif  // ZOLV_DESIGN_HORN_RUN_H_
