// `zolv dish`: a feed for a reflector. From the dish (prime focus, offset or
// Cassegrain) to the edge angle, the horns designed for it (or a pattern read
// from a cut file), each one's efficiencies in the dish and its place, and
// the best horn chosen.
#ifndef ZOLV_CLI_DISH_COMMAND_H_
#define ZOLV_CLI_DISH_COMMAND_H_

#include "cli/run_command.h"

namespace zolv {

// Binds the options of `zolv dish` on `cmd`.
CommandRun add_dish_command(CLI::App& cmd);

}  // namespace zolv

#endif  // ZOLV_CLI_DISH_COMMAND_H_
