// `zolv model`: a solid model of the design of --s, as binary STL or as a
// parametric OpenSCAD script.
#ifndef ZOLV_CLI_MODEL_COMMAND_H_
#define ZOLV_CLI_MODEL_COMMAND_H_

#include "cli/run_command.h"

namespace zolv {

// Binds the options of `zolv model` on `cmd`.
CommandRun add_model_command(CLI::App& cmd);

}  // namespace zolv

#endif  // ZOLV_CLI_MODEL_COMMAND_H_
