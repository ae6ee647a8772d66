// A sweep's cases as a Slurm job array (`zolv sweep --submit`): a script
// in the folder, one case of the cases left a task (`zolv sweep --task`),
// every path in it whole, and its submission by sbatch.
#ifndef ZOLV_SWEEP_SLURM_JOB_H_
#define ZOLV_SWEEP_SLURM_JOB_H_

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "base/env.h"
#include "base/process.h"
#include "base/status.h"
#include "sweep/sweep_plan.h"

namespace zolv {

// The script of the array of `indices`, run by `self` on `plan_file` in
// `folder`; a path that cannot go into it is a usage error.
Status sbatch_script(const std::string& self, const std::string& plan_file,
                     const std::string& folder, const std::vector<std::size_t>& indices,
                     std::string* script);

// Writes FOLDER/sweep.sbatch for the cases left of `plan` and, unless
// `dry_run`, submits it; what it did on `err`. `plan_text` and `folder_text`
// as typed.
Status submit_job(Env& env, ProcessRunner& processes, std::ostream& err, const SweepPlan& plan,
                  const std::string& plan_text, const std::string& folder_text, bool dry_run);

}  // namespace zolv

#endif  // ZOLV_SWEEP_SLURM_JOB_H_
