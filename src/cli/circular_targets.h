// The horn of revolution that the family options with the shared horn
// options (--taper and one angle, or --gain; --freq; --guide LABEL or
// --guide-diameter; --s; --exact, --beamwidth) ask for.
#ifndef ZOLV_CLI_CIRCULAR_TARGETS_H_
#define ZOLV_CLI_CIRCULAR_TARGETS_H_

#include "analysis/circular_design.h"
#include "base/status.h"
#include "cli/family_option.h"
#include "cli/run_command.h"
#include "cli/single_design.h"

namespace zolv {

// The targets of the options for `family`. A usage error names the option.
Status read_circular_targets(HornFamily family, const SingleDesignOptions& options,
                             const FamilyTexts& texts, CircularTargets* targets);

// The design of the options, its flags written to the error stream as
// warnings; a target no horn meets is the failure saying why.
Status resolve_circular_design(HornFamily family, const SingleDesignOptions& options,
                               const FamilyTexts& texts, CommandContext& context,
                               CircularDesign* design);

}  // namespace zolv

#endif  // ZOLV_CLI_CIRCULAR_TARGETS_H_
