// `zolv drawing`: a dimensioned SVG drawing of the design of --s.
#ifndef ZOLV_CLI_DRAWING_COMMAND_H_
#define ZOLV_CLI_DRAWING_COMMAND_H_

#include <CLI/CLI.hpp>

#include "cli/run_command.h"

namespace zolv {

void add_drawing_command(CLI::App& app, CommandContext& context);

}  // namespace zolv

#endif  // ZOLV_CLI_DRAWING_COMMAND_H_
