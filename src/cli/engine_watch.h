// A full-wave run watched on the error stream: each engine run's start and
// its progress, lines that overwrite one another only where a person watches
// them (a terminal).
#ifndef ZOLV_CLI_ENGINE_WATCH_H_
#define ZOLV_CLI_ENGINE_WATCH_H_

#include "cli/run_command.h"
#include "report/run_progress_layout.h"
#include "verify/verify_run.h"

namespace zolv {

// The watch writes to context.err and keeps what it has shown in `display`;
// both must outlive the run.
VerifyWatch engine_watch(CommandContext& context, ProgressDisplay* display);

}  // namespace zolv

#endif  // ZOLV_CLI_ENGINE_WATCH_H_
