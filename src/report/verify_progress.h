// The lines a full-wave check writes on the error stream before its runs:
// each engine run's model, estimated time and folder, and a mesh spread's
// runs in all.
#ifndef ZOLV_REPORT_VERIFY_PROGRESS_H_
#define ZOLV_REPORT_VERIFY_PROGRESS_H_

#include <cstddef>
#include <string>

#include "verify/verify_run.h"

namespace zolv {

// "zolv: verify: 0.42 M cells (lambda/30, uniform, quarter model); about 40 s
// of engine time on 4 threads, in /tmp/zolv-verify-1\n"
std::string engine_start_line(const EngineStart& start);

// "zolv: verify: the mesh's spread: 3 runs, this mesh first; about 2 min of
// engine time in all\n"
std::string spread_line(std::size_t runs, double engine_seconds);

}  // namespace zolv

#endif  // ZOLV_REPORT_VERIFY_PROGRESS_H_
