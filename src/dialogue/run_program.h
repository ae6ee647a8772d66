// One whole run of the program: start-up dialogue, design set-up, the files
// and their headers, the first series of ten designs, then the command loop
// (Y: one more design, A: an analysis, N: the end). Returns when the user
// answers N (ok) or when the run must end (the error names what failed).
// Either way everything shown is written out, the files are closed and the
// horn list is gone when it returns.
#ifndef ZOLV_DIALOGUE_RUN_PROGRAM_H_
#define ZOLV_DIALOGUE_RUN_PROGRAM_H_

#include <istream>
#include <ostream>

#include "base/env.h"
#include "base/status.h"
#include "dialogue/console.h"

namespace zolv {

Status run_program(Console& console, Env& env);

// Answers from `in` as from a file or a pipe, not typed at a terminal.
Status run_program(std::istream& in, std::ostream& out, Env& env);

}  // namespace zolv

#endif  // ZOLV_DIALOGUE_RUN_PROGRAM_H_
