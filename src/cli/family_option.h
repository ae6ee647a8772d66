// --family and --guide-diameter: which family of horn a command designs and
// the circular guide it is fed from, and the horn of revolution those
// options with the shared horn options (--taper and one angle, or --gain;
// --freq; --guide LABEL or --guide-diameter; --s; --exact, --beamwidth)
// ask for. `pyramidal`, the default, leaves every command as it was.
#ifndef ZOLV_CLI_FAMILY_OPTION_H_
#define ZOLV_CLI_FAMILY_OPTION_H_

#include <optional>
#include <string>

#include "analysis/circular_design.h"
#include "base/status.h"
#include "cli/run_command.h"
#include "cli/single_design.h"

namespace CLI {
class App;
}  // namespace CLI

namespace zolv {

struct FamilyTexts {
  std::string family;          // empty: pyramidal
  std::string guide_diameter;  // cm
};

// Adds --family (with `all` among the choices when `all`) and
// --guide-diameter.
void add_family_options(CLI::App& cmd, FamilyTexts* texts, bool all = false);

// The circular family asked; none for pyramidal. `all` is for the dish alone
// and reads as none here: see read_dish_families.
Status read_family(const FamilyTexts& texts, std::optional<HornFamily>* family);

// The families `zolv dish --family` compares: every one for `all`.
Status read_dish_families(const FamilyTexts& texts, std::vector<HornFamily>* families);

// The targets of the options for `family`. A usage error names the option.
Status read_circular_targets(HornFamily family, const SingleDesignOptions& options,
                             const FamilyTexts& texts, CircularTargets* targets);

// The design of the options, its flags written to the error stream as
// warnings; a target no horn meets is the failure saying why.
Status resolve_circular_design(HornFamily family, const SingleDesignOptions& options,
                               const FamilyTexts& texts, CommandContext& context,
                               CircularDesign* design);

}  // namespace zolv

#endif  // ZOLV_CLI_FAMILY_OPTION_H_
