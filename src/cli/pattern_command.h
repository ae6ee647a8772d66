// `zolv pattern`: the predicted E- and H-plane patterns of one design as CSV,
// JSON, an SVG plot or a cut file.
#ifndef ZOLV_CLI_PATTERN_COMMAND_H_
#define ZOLV_CLI_PATTERN_COMMAND_H_

#include "cli/run_command.h"

namespace zolv {

// Binds the options of `zolv pattern` on `cmd`.
CommandRun add_pattern_command(CLI::App& cmd);

}  // namespace zolv

#endif  // ZOLV_CLI_PATTERN_COMMAND_H_
