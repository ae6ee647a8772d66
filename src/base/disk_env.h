// The real file system: reports in the working directory, the scratch file
// an unnamed file in /tmp.
#ifndef ZOLV_BASE_DISK_ENV_H_
#define ZOLV_BASE_DISK_ENV_H_

#include "base/env.h"

namespace zolv {

Env& disk_env();

}  // namespace zolv

#endif  // ZOLV_BASE_DISK_ENV_H_
