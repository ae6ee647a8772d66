// What `zolv pattern`, `zolv drawing` and `zolv model` share: the horn
// options with one `--s S`, resolved into the design of that S, and the
// checks of their further numeric options.
#ifndef ZOLV_CLI_SINGLE_DESIGN_H_
#define ZOLV_CLI_SINGLE_DESIGN_H_

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "analysis/design_flags.h"
#include "cli/horn_options.h"
#include "cli/run_command.h"
#include "geometry/horn_geometry.h"

namespace zolv {

struct SingleDesignOptions {
  HornOptions horn;
  std::string s_text;
};

// Adds the horn options and a required --s.
void add_single_design_options(CLI::App& cmd, SingleDesignOptions* options);

struct SingleDesign {
  HornRun run;
  float s = 0;
  HornDesign design;  // solved, a horn
  DesignFlags flags;
};

// The design of --s. A bad option is reported as a usage error (status 2), a
// design without solution or one that is not a horn as a failure (status 1);
// false then. Warnings of the run and the design's flags go to the error
// stream.
bool resolve_single_design(const SingleDesignOptions& options, CommandContext& context,
                           SingleDesign* out);

// Refuses `design` (of S `s` of `run`) when it is not a horn: status 1 and
// the reasons, false. Otherwise its flags go to the error stream as warnings
// (and to `flags` when given).
bool accept_horn(const HornRun& run, float s, const HornDesign& design, CommandContext& context,
                 DesignFlags* flags = nullptr);

// `text` of `option` as a number in (low, high]; the usage error otherwise.
Status read_bounded(const std::string& option, const std::string& text, double low, double high,
                    float* value);

// --guide-length in cm, or one guide wavelength when not given (then an error
// if the guide is below cut-off).
Status resolve_guide_length(const std::string& text, const HornRun& run, float* length);

// The geometry of the design, with the guide section of --guide-length.
Status single_geometry(const SingleDesign& d, const std::string& guide_length_text,
                       HornGeometry* geometry);

}  // namespace zolv

#endif  // ZOLV_CLI_SINGLE_DESIGN_H_
