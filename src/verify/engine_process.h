// The engine's programs, openEMS and nf2ff, as the full-wave check finds
// them: on PATH, or a message that says what to install. Running them is the
// process runner's (base/process.h).
#ifndef ZOLV_VERIFY_ENGINE_PROCESS_H_
#define ZOLV_VERIFY_ENGINE_PROCESS_H_

#include <string>

#include "base/process.h"
#include "base/status.h"

namespace zolv {

// The full path of `program` on PATH; fails with a message naming it.
Status find_program(ProcessRunner& processes, const std::string& program, std::string* path);

}  // namespace zolv

#endif  // ZOLV_VERIFY_ENGINE_PROCESS_H_
