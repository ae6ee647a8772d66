// A sweep: many independent `zolv verify` runs, each a case with a name and
// the arguments of its run, after the arguments that every case shares. A
// case's result, log and failure mark are files named after it in the
// sweep's folder, so a name is a plain file name; the sweep itself sets the
// output format and where results go, so a case may not.
#ifndef ZOLV_SWEEP_SWEEP_PLAN_H_
#define ZOLV_SWEEP_SWEEP_PLAN_H_

#include <cstddef>
#include <string>
#include <vector>

#include "base/status.h"

namespace zolv {

struct SweepCase {
  std::string name;
  std::vector<std::string> args;
};

struct SweepPlan {
  std::vector<std::string> shared_args;  // ahead of every case's own
  std::vector<SweepCase> cases;
};

// At least one case; names of 1 to 100 letters, digits, '.', '_' or '-', not
// starting with '.', each once; no argument that the sweep sets itself.
// Errors name `file` and the case.
Status check_sweep_plan(const std::string& file, const SweepPlan& plan);

// The arguments of case `index` after `zolv verify`: the shared ones, the
// case's own, then --format json.
std::vector<std::string> verify_arguments(const SweepPlan& plan, std::size_t index);

// The files of a case in the sweep's folder: its result (verify's JSON), its
// log (verify's standard error) and the mark of a run that failed (how it
// ended).
std::string result_path(const std::string& folder, const SweepCase& c);
std::string log_path(const std::string& folder, const SweepCase& c);
std::string failed_path(const std::string& folder, const SweepCase& c);

}  // namespace zolv

#endif  // ZOLV_SWEEP_SWEEP_PLAN_H_
