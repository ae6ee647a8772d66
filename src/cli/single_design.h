// What `zolv pattern`, `zolv drawing` and `zolv model` share: the horn
// options with one `--s S`, resolved into the design of that S, and the
// checks of their further numeric options.
#ifndef ZOLV_CLI_SINGLE_DESIGN_H_
#define ZOLV_CLI_SINGLE_DESIGN_H_

#include <optional>
#include <string>

#include "analysis/chosen_design.h"
#include "analysis/design_flags.h"
#include "cli/horn_options.h"
#include "cli/run_command.h"
#include "cli/target_options.h"
#include "geometry/horn_geometry.h"
#include "report/design_notes.h"

namespace zolv {

struct SingleDesignOptions {
  HornOptionTexts horn;
  std::string s_text;
  TargetOptions target;  // --exact, --beamwidth
};

// Adds the horn options and --s.
void add_single_design_options(CLI::App& cmd, SingleDesignOptions* options);

// The design of --s (solved for the taper with --exact), or of --gain. A bad
// option is a usage error; a design without solution, or one that is not a
// horn, a failure. Warnings of the run and the design's flags go to the error
// stream, with what the full-wave map says of such horns unless `map` omits it.
Status resolve_single_design(const SingleDesignOptions& options, CommandContext& context,
                             ChosenDesign* out, MapWords map = MapWords::kSay);

// --s as typed, checked (see check_s); the usage error otherwise.
Status read_s(const std::string& text, float* s);

// The help text of a single --s: the rule of design_for_s.
const char* s_help();

// The --s of a single design: required for a taper run, refused for a gain
// run (whose horn has one S).
Status read_single_s(const std::string& text, const HornRun& run, float* s);

// `text` of `option` as a number in (low, high]; the usage error otherwise.
Status read_bounded(const std::string& option, const std::string& text, double low, double high,
                    float* value);

// --guide-length in cm, or one guide wavelength when not given (then an error
// if the guide is below cut-off).
Status resolve_guide_length(const std::string& text, const HornRun& run, float* length);

// The geometry of the design, with the guide section of --guide-length.
Status single_geometry(const ChosenDesign& d, const std::string& guide_length_text,
                       HornGeometry* geometry);

}  // namespace zolv

#endif  // ZOLV_CLI_SINGLE_DESIGN_H_
