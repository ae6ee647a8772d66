/*
 * Runs the cases that still lack a usable result as children of this same program, and turns the
 * end of each into a result file or a failure mark. run_here chooses the cases through
 * pending_cases, which judges them by the files in the folder, and run_cases runs them. As no
 * other record is kept, a sweep that was stopped can be started again and goes on with what is
 * left. The two callbacks of run_cases share its counters and start times without a lock, so they
 * must be called one at a time.
 */
#include "sweep/local_run.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "sweep/case_files.h"
#include "sweep/sweep_outcome.h"

namespace zolv {

// The cases of the plan without a result of their arguments in the folder,
// in the plan's order.
Status pending_cases(Env& env, const SweepPlan& plan, const std::string& folder,
                     std::vector<std::size_t>* pending) {
  // Only the status of this listing matters, not the names. collect_outcome takes a file it cannot
  // read for one that is not there, so without this a wrong folder would pass for one where every
  // case is still to run.
  std::vector<std::string> names;
  ZOLV_RETURN_IF_ERROR(env.ListFolder(folder, &names));
  const SweepOutcome outcome = collect_outcome(env, plan, folder, read_case_figures);
  for (std::size_t k = 0; k < plan.cases.size(); ++k) {
    // A failed case is pending too, as is one whose result read_case_figures refuses because it
    // came from other arguments. The indices are added to what `pending` holds, so callers pass it
    // empty.
    if (outcome.cases[k].state != CaseState::kDone) pending->push_back(k);
  }
  return Status();
}

namespace {

// Rounds to whole seconds, halves away from zero: 2.5 gives "3 s" and 0.4 gives "0 s".
std::string seconds_text(double s) { return std::to_string(std::lround(s)) + " s"; }

// Runs the cases `which` as `zolv verify` children, `workers` at a time: a
// result goes to the folder whole or not at all, and a failure leaves its
// mark. Fails when any case did. Children running side by side share the
// processors, as many engine threads each, unless a case asks its own.
Status run_cases(Env& env, ProcessRunner& processes, Clock& clock, std::ostream& err,
                 const SweepPlan& plan, const std::string& folder,
                 const std::vector<std::size_t>& which, int workers) {
  std::string self;
  ZOLV_RETURN_IF_ERROR(processes.OwnProgram(&self));
  std::vector<ProcessJob> jobs;
  // Job j belongs to case which[j], and the callbacks below get j: with `which` = {2, 5}, job 1 is
  // case 5 of the plan.
  for (std::size_t k : which) {
    ProcessJob job;
    job.argv = {self, "verify"};
    const std::vector<std::string> args = verify_arguments(plan, k);
    job.argv.insert(job.argv.end(), args.begin(), args.end());
    if (workers > 1 && std::find(args.begin(), args.end(), "--threads") == args.end()) {
      // Whole division, but at least one thread: 16 processors and 3 workers give 5 each, 2
      // processors and 4 workers give 1 instead of 0. A lone worker gets no such argument.
      job.argv.push_back("--threads");
      job.argv.push_back(std::to_string(std::max(env.UsableCpus() / workers, 1)));
    }
    job.error_log = log_path(folder, plan.cases[k]);
    jobs.push_back(std::move(job));
  }
  std::map<std::size_t, double> starts;
  std::size_t done = 0, failed = 0, begun = 0;
  const std::string of = " of " + std::to_string(which.size());
  const Status st = processes.Run(
      jobs, workers,
      [&](std::size_t j) {
        const SweepCase& c = plan.cases[which[j]];
        starts[j] = clock.Now();
        // An old failure mark would outlive a run that is stopped.
        (void)env.RemoveFile(failed_path(folder, c));
        err << "zolv: sweep: " << c.name << " started (" << ++begun << of << ")\n";
        err.flush();
      },
      [&](std::size_t j, ProcessEnd& end) -> Status {
        const SweepCase& c = plan.cases[which[j]];
        const double took = clock.Now() - starts[j];
        std::string result;
        Status stamped;
        if (end.ok()) {
          // The stamp holds the plan's arguments, not job.argv with its added --threads, so a
          // result still counts when the next sweep uses another number of workers.
          stamped = stamp_case_result(result_path(folder, c), end.out,
                                      verify_arguments(plan, which[j]), &result);
        }
        if (end.ok() && stamped.ok()) {
          // A result that cannot be written is an error of the sweep and is returned from the
          // callback; a case that failed is only counted, in the branch below.
          ZOLV_RETURN_IF_ERROR(env.WriteOutput(result_path(folder, c), result));
          ++done;
          err << "zolv: sweep: " << c.name << " done in " << seconds_text(took) << "\n";
        } else {
          const std::string how =
              end.ok() ? "exit status 0 without a result: " + stamped.message() : describe_end(end);
          // The mark says only how the run ended. collect_outcome adds the telling line of the log
          // when it reads the mark.
          ZOLV_RETURN_IF_ERROR(write_file(env, failed_path(folder, c), how + "\n"));
          ++failed;
          std::string log;
          (void)env.ReadFile(log_path(folder, c), &log);
          err << "zolv: sweep: " << c.name << " failed (" << how << ") after " << seconds_text(took)
              << ": " << failure_line(log) << "\n";
        }
        err.flush();
        return Status();
      });
  // An error of the running itself goes ahead of the count of failed cases.
  ZOLV_RETURN_IF_ERROR(st);
  if (failed > 0) {
    return Status::Error(std::to_string(failed) + of + " cases failed; their logs are in " +
                         folder);
  }
  return Status();
}

}  // namespace

Status run_here(Env& env, ProcessRunner& processes, Clock& clock, std::ostream& err,
                const SweepPlan& plan, const std::string& folder, std::optional<std::size_t> task,
                int workers) {
  std::vector<std::size_t> pending;
  ZOLV_RETURN_IF_ERROR(pending_cases(env, plan, folder, &pending));
  if (task) {
    // A case not among the pending ones is taken as done, so `*task` must be a valid index into
    // plan.cases: one beyond the end would land here too.
    const bool there = std::find(pending.begin(), pending.end(), *task) == pending.end();
    if (there) {
      err << "zolv: sweep: " << plan.cases[*task].name << " has its result already\n";
      return Status();
    }
    return run_cases(env, processes, clock, err, plan, folder, {*task}, 1);
  }
  if (pending.size() < plan.cases.size()) {
    err << "zolv: sweep: " << plan.cases.size() - pending.size() << " of " << plan.cases.size()
        << " cases have their result already\n";
  }
  return run_cases(env, processes, clock, err, plan, folder, pending, workers);
}

}  // namespace zolv
