// The real process runner, and the one file of the program that starts child
// processes: their start and exec, the pipes of their standard streams, the
// parent-death signal, the stop signals' mask and signalfd, and the reaping.
#ifndef ZOLV_BASE_POSIX_PROCESS_H_
#define ZOLV_BASE_POSIX_PROCESS_H_

#include <memory>

#include "base/env.h"
#include "base/process.h"

namespace zolv {

// Runs real programs; a job's error log is written through `env`.
std::unique_ptr<ProcessRunner> posix_processes(Env& env);

}  // namespace zolv

#endif  // ZOLV_BASE_POSIX_PROCESS_H_
