// `zolv drawing`: a dimensioned SVG drawing of the design of --s.
#ifndef ZOLV_CLI_DRAWING_COMMAND_H_
#define ZOLV_CLI_DRAWING_COMMAND_H_

#include "cli/run_command.h"

namespace zolv {

// Binds the options of `zolv drawing` on `cmd`.
CommandRun add_drawing_command(CLI::App& cmd);

}  // namespace zolv

#endif  // ZOLV_CLI_DRAWING_COMMAND_H_
