// --flange [NAME] of `zolv model` and `zolv drawing`: no flange, the guide's
// standard flange (no name), a flange of the table by name, `plate` (the
// plain rectangular plate) or `none`. The dimensions are nominal: the help
// says so, and so do the files made with them.
#ifndef ZOLV_CLI_FLANGE_OPTION_H_
#define ZOLV_CLI_FLANGE_OPTION_H_

#include <string>

#include "base/status.h"
#include "design/horn_run.h"
#include "geometry/horn_shell.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace zolv {

struct FlangeOptionText {
  bool given = false;
  std::string name;  // empty: the guide's standard flange
};

// Adds --flange; `given` is set when the option is on the line.
void add_flange_option(CLI::App& cmd, FlangeOptionText* text);

// Sets options->flange (the plate) or options->standard for the run's guide.
// A guide the table has no flange for gets the plate and `note` says so; a
// name not in the table, or a flange of another guide, is a usage error.
Status resolve_flange(const FlangeOptionText& text, const HornRun& run, ShellOptions* options,
                      std::string* note);

// The line that files made with a standard flange carry.
inline constexpr const char* kNominalNote =
    "flange dimensions are nominal: check them against the mating flange's drawing";

}  // namespace zolv

#endif  // ZOLV_CLI_FLANGE_OPTION_H_
