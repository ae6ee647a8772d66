// The horn inputs shared by every subcommand (edge taper, the two angles, the
// frequency and the input guide), their checks, and the designs that rest on
// them, computed by the same functions as the dialogue.
#ifndef ZOLV_COMMANDS_HORN_OPTIONS_H_
#define ZOLV_COMMANDS_HORN_OPTIONS_H_

#include <CLI/CLI.hpp>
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

// Adds --taper --h-angle --e-angle --freq --guide --guide-size to a
// subcommand; a text that is not one number is a usage error naming the option.
void add_horn_options(CLI::App& cmd, HornOptions* options);

// A CLI11 option callback's number check: the float the dialogue would read
// from `text`, which must be one number and nothing else.
std::optional<float> read_option_number(const std::string& text);

struct HornRun {
  DesignInputs in;              // as used (floats, as the dialogue would store them)
  std::string guide_label;      // "WR90" or "typed 2.286 x 1.016 cm"
  DesignSetup setup;            // prepare_design(in)
  FirstPlaneCurve first_curve;  // the first series' S = 0.1 ... 1.0 and their u
  SecondPlaneCurve second_curve;
  float cutoff_ghz = 0;               // TE10 cut-off of the guide
  float next_cutoff_ghz = 0;          // lower of TE20 and TE01
  std::vector<std::string> warnings;  // cut-off, overmoded (printed on stderr, kept in JSON)
};

// Checks ranges and builds the run. A usage error is a Status whose message
// names the option and the value, e.g. "--taper -3: the edge taper must be
// above 0 dB".
Status resolve_horn(const HornOptions& options, HornRun* run);

// The design for phase-error value s of the first plane, as the dialogue would
// analyse it: when s is one of the first series' values, that design;
// otherwise the design of a typed further S.
HornDesign design_for_s(const HornRun& run, float s);

// The first plane's curve as the first series builds it: S = I / 10 and the u
// of its pattern row.
FirstPlaneCurve first_plane_curve(const DesignSetup& setup);

// Speed of light in cm/ns, for the guide cut-off frequencies.
inline constexpr double kLightCmPerNs = 29.9792458;

}  // namespace zolv

#endif  // ZOLV_COMMANDS_HORN_OPTIONS_H_
