// A sweep's cases run here (`zolv sweep --run` and `--task`): each case as a
// `zolv verify` child, `workers` at a time, its result written to the folder
// whole or not at all and a failure leaving its mark; the progress, a line
// as each case starts and ends, on `err`.
#ifndef ZOLV_SWEEP_LOCAL_RUN_H_
#define ZOLV_SWEEP_LOCAL_RUN_H_

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/env.h"
#include "base/process.h"
#include "base/status.h"
#include "sweep/sweep_plan.h"

namespace zolv {

// The cases of the plan without a result of their arguments in the folder,
// in the plan's order.
Status pending_cases(Env& env, const SweepPlan& plan, const std::string& folder,
                     std::vector<std::size_t>* pending);

// The cases left of `plan` in `folder` (or case `task` alone, unless its
// result is there). Fails when any case did.
Status run_here(Env& env, ProcessRunner& processes, Clock& clock, std::ostream& err,
                const SweepPlan& plan, const std::string& folder, std::optional<std::size_t> task,
                int workers);

}  // namespace zolv

#endif  // ZOLV_SWEEP_LOCAL_RUN_H_
