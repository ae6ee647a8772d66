// The files of a sweep that it reads: the plan, and each case's result (the
// JSON of `zolv verify`) with the arguments it was run with.
//
// A plan:
//   {"shared": ["--freq", "10", "--guide", "WR90"],       (optional)
//    "cases": [{"name": "s0.2", "args": ["--taper", "10", ..., "--s", "0.2"]}, ...]}
// An argument may be a string or a number (written as its shortest decimal).
#ifndef ZOLV_SWEEP_CASE_FILES_H_
#define ZOLV_SWEEP_CASE_FILES_H_

#include <string>
#include <string_view>
#include <vector>

#include "base/env.h"
#include "base/status.h"
#include "sweep/sweep_outcome.h"
#include "sweep/sweep_plan.h"

namespace zolv {

// Reads and checks a plan; errors name `file`, the case and the key.
Status read_sweep_plan(const std::string& file, std::string_view text, SweepPlan* plan);
// The same, of the file `file` read through `env`.
Status load_sweep_plan(Env& env, const std::string& file, SweepPlan* plan);

// `result`, a result of zolv verify to be stored at `path`, with the
// arguments `args` it was run with added, so that a result is known to be a
// case's own only while the plan gives the case those arguments.
Status stamp_case_result(const std::string& path, std::string_view result,
                         const std::vector<std::string>& args, std::string* stamped);

// The figures of one case's result at `path`, which must have been run with
// `args` (stamp_case_result).
Status read_case_figures(const std::string& path, std::string_view text,
                         const std::vector<std::string>& args, CaseFigures* figures);

}  // namespace zolv

#endif  // ZOLV_SWEEP_CASE_FILES_H_
