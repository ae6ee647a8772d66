// `zolv sweep`: many independent `zolv verify` runs of one plan, run here by
// N workers or as a Slurm job array, each case's result and log into one
// folder, and the collect step that merges them.
#ifndef ZOLV_CLI_SWEEP_COMMAND_H_
#define ZOLV_CLI_SWEEP_COMMAND_H_

#include "cli/run_command.h"

namespace zolv {

CommandRun add_sweep_command(CLI::App& cmd);

}  // namespace zolv

#endif  // ZOLV_CLI_SWEEP_COMMAND_H_
