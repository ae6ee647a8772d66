// `zolv design`: the designs of a run without the dialogue, as JSON, CSV or a
// table, optionally analysed at E,H angle pairs.
#ifndef ZOLV_CLI_DESIGN_COMMAND_H_
#define ZOLV_CLI_DESIGN_COMMAND_H_

#include "cli/run_command.h"

namespace zolv {

// Binds the options of `zolv design` on `cmd`.
CommandRun add_design_command(CLI::App& cmd);

}  // namespace zolv

#endif  // ZOLV_CLI_DESIGN_COMMAND_H_
