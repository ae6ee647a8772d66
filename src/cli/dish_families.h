// `zolv dish --family`: each family's best feed for the dish, the best of
// them chosen; the guides as given, or each family's standard guide of the
// frequency, said in a warning.
#ifndef ZOLV_CLI_DISH_FAMILIES_H_
#define ZOLV_CLI_DISH_FAMILIES_H_

#include "base/status.h"
#include "cli/dish_options.h"
#include "cli/run_command.h"

namespace zolv {

// Whether the options ask for a comparison of families (any but pyramidal).
bool asks_families(const DishOptions& options);

Status run_dish_families(const DishOptions& options, CommandContext& context);

}  // namespace zolv

#endif  // ZOLV_CLI_DISH_FAMILIES_H_
