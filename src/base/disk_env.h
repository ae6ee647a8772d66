// The real environment, and the one file of the program that calls the
// operating system for files and memory: reports in the working directory,
// the scratch file an unnamed file in /tmp, output files replaced through a
// temporary sibling (removed on SIGINT, SIGTERM, SIGHUP and SIGQUIT), work
// folders in $TMPDIR or /tmp, and the memory from /proc/meminfo within the
// process's address-space limit. (Child processes: posix_process.h.)
#ifndef ZOLV_BASE_DISK_ENV_H_
#define ZOLV_BASE_DISK_ENV_H_

#include "base/env.h"

namespace zolv {

Env& disk_env();

}  // namespace zolv

#endif  // ZOLV_BASE_DISK_ENV_H_
