// One whole run of the program: start-up dialogue, design set-up, the files
// and their headers, the first series of ten designs, then the command loop
// (Y: one more design, A: an analysis, N: the end). Returns when the user
// answers N (ok) or when the run must end (the error names what failed). The
// console is finished and the files closed either way; the horn list is gone.
#ifndef ZOLV_DRIVER_RUN_PROGRAM_H_
#define ZOLV_DRIVER_RUN_PROGRAM_H_

#include <istream>
#include <ostream>

#include "base/env.h"
#include "base/status.h"

namespace zolv {

Status run_program(std::istream& in, std::ostream& out, Env& env);

}  // namespace zolv

#endif  // ZOLV_DRIVER_RUN_PROGRAM_H_
