// `zolv model`: a solid model of the design of --s, as binary STL or as a
// parametric OpenSCAD script.
#ifndef ZOLV_CLI_MODEL_COMMAND_H_
#define ZOLV_CLI_MODEL_COMMAND_H_

#include <CLI/CLI.hpp>

#include "cli/run_command.h"

namespace zolv {

void add_model_command(CLI::App& app, CommandContext& context);

}  // namespace zolv

#endif  // ZOLV_CLI_MODEL_COMMAND_H_
