// `zolv band`: one designed horn across a band of frequencies as a table,
// CSV, JSON or an SVG chart.
#ifndef ZOLV_CLI_BAND_COMMAND_H_
#define ZOLV_CLI_BAND_COMMAND_H_

#include "cli/run_command.h"

namespace zolv {

// Binds the options of `zolv band` on `cmd`.
CommandRun add_band_command(CLI::App& cmd);

}  // namespace zolv

#endif  // ZOLV_CLI_BAND_COMMAND_H_
