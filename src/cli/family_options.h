// --family and --guide-diameter, which `zolv model`, `zolv drawing` and
// `zolv verify` take beside the horn options: `pyramidal` (the default) is
// the horn of the tables; conical, dual-mode and corrugated are horns of
// revolution, designed (analysis/circular_design.h) from the same --taper
// at one angle (--h-angle or --e-angle), or --gain, at --freq, from the
// round guide of --guide LABEL or --guide-diameter CM, with --s the rim's
// phase error and --exact as for the pyramidal horn.
#ifndef ZOLV_CLI_FAMILY_OPTIONS_H_
#define ZOLV_CLI_FAMILY_OPTIONS_H_

#include <string>

#include "analysis/circular_design.h"
#include "cli/run_command.h"
#include "cli/single_design.h"

namespace zolv {

struct FamilyOptions {
  std::string family;  // empty: pyramidal
  std::string guide_diameter;
};

void add_family_options(CLI::App& cmd, FamilyOptions* options);

// Whether the options ask for a horn of revolution (a family other than
// pyramidal); --guide-diameter without one is refused by resolve_family.
bool revolved_family(const FamilyOptions& options);

// A pyramidal horn's options given with --guide-diameter, or a family not
// known, is a usage error.
Status check_family(const FamilyOptions& options);

// The designed horn of revolution. Options that do not fit one (two angles,
// a rectangular guide, the beamwidth targets) are usage errors, a target no
// horn meets a failure; the design's flags go to the error stream.
Status resolve_circular_design(const SingleDesignOptions& horn, const FamilyOptions& family,
                               CommandContext& context, CircularDesign* design);

}  // namespace zolv

#endif  // ZOLV_CLI_FAMILY_OPTIONS_H_
