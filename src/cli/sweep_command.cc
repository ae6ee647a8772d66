/*
 * Runs, submits or collects the cases of one sweep plan. run_sweep first refuses option
 * combinations that do not belong together, then loads the plan. Collecting reads the results and
 * returns early; the other actions make the folder, lock it and go on to submit_job or run_here.
 * add_sweep_command binds the options and returns the closure that starts all this after the
 * command line has been read.
 */
#include "cli/sweep_command.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "cli/horn_options.h"
#include "report/sweep_files.h"
#include "report/sweep_map.h"
#include "sweep/absolute_path.h"
#include "sweep/case_files.h"
#include "sweep/local_run.h"
#include "sweep/slurm_job.h"

namespace zolv {
namespace {

// Numbers are kept as typed text, so that an option not given can be told from one given with its
// default value.
struct SweepOptions {
  std::string run, submit, task, collect;  // the plan, under the action's name
  std::string folder, index_text;
  std::string workers_text;  // empty: 1
  bool dry_run = false;
  std::string format = "table";
  std::string output;
};

// Whether two paths name one file, as far as their spelling tells.
bool same_path(const std::string& a, const std::string& b) {
  std::string x, y;
  // When either path cannot be made absolute, only identical spelling counts as the same file.
  if (!absolute_path(a, &x).ok() || !absolute_path(b, &y).ok()) return a == b;
  // Normalizing is purely textual: runs/../plan.json equals plan.json, but symbolic links are not
  // followed.
  return std::filesystem::path(x).lexically_normal() == std::filesystem::path(y).lexically_normal();
}

Status run_sweep(const SweepOptions& o, CommandContext& context) {
  // Each test adds 0 or 1, so the sum is the number of actions given; both none and several are
  // refused.
  const int actions = !o.run.empty() + !o.submit.empty() + !o.task.empty() + !o.collect.empty();
  if (actions != 1) {
    return Status::Usage("give one of --run, --submit, --task or --collect, with the plan file");
  }
  if (o.folder.empty()) return Status::Usage("missing --folder DIR");
  if (!o.workers_text.empty() && o.run.empty()) return Status::Usage("--workers goes with --run");
  if (!o.index_text.empty() && o.task.empty()) return Status::Usage("--index goes with --task");
  // The first half holds when just one of the two is given, and the second narrows that to --task
  // without --index.
  if (o.task.empty() != o.index_text.empty() && !o.task.empty()) {
    return Status::Usage("--task needs --index I");
  }
  if (o.dry_run && o.submit.empty()) return Status::Usage("--dry-run goes with --submit");
  // A typed --format table looks the same as the default, so it passes with the other actions too.
  if (o.collect.empty() && (o.format != "table" || !o.output.empty())) {
    return Status::Usage("--format and -o go with --collect");
  }
  int workers = 1;
  if (!o.workers_text.empty()) {
    ZOLV_RETURN_IF_ERROR(read_count("--workers", o.workers_text, 1, 256, &workers));
  }
  ZOLV_RETURN_IF_ERROR(read_choice("--format", o.format, {"table", "csv", "json", "svg"}));
  Env& env = *context.env;
  // Exactly one of the four is non-empty by now, so the order of this chain does not matter.
  const std::string& plan_file = !o.run.empty()      ? o.run
                                 : !o.submit.empty() ? o.submit
                                 : !o.task.empty()   ? o.task
                                                     : o.collect;
  SweepPlan plan;
  ZOLV_RETURN_IF_ERROR(load_sweep_plan(env, plan_file, &plan));
  int index = 0;
  // The index can be checked only once the plan is loaded, as its bound is the number of cases: a
  // plan of 3 cases takes 0 to 2.
  if (!o.task.empty()) {
    ZOLV_RETURN_IF_ERROR(
        read_count("--index", o.index_text, 0, static_cast<int>(plan.cases.size()) - 1, &index));
  }

  // Collecting neither makes nor locks the folder, so a running sweep's lock does not stop it.
  if (!o.collect.empty()) {
    // Keeps the merged result from overwriting the plan it came from. Names starting with a dash
    // are let through, because "-" means the output stream.
    if (!o.output.empty() && !o.output.starts_with("-") && same_path(o.output, plan_file)) {
      return Status::Usage("-o " + o.output + " is the plan; give another file");
    }
    // The map is titled with the last part of the plan's path: plans/a.json gives a.json. Without
    // a slash, rfind gives npos, which wraps to 0 when 1 is added, and the whole name is used.
    const SweepOutcome outcome = collect_outcome(env, plan, o.folder, read_case_figures);
    const std::string text =
        o.format == "json"  ? sweep_json(outcome)
        : o.format == "csv" ? sweep_csv(outcome)
        : o.format == "svg" ? sweep_map_svg(outcome, plan_file.substr(plan_file.rfind('/') + 1))
                            : sweep_table(outcome);
    // Written before the status is formed, so the merged results come out even when failed or
    // missing cases make the command fail.
    ZOLV_RETURN_IF_ERROR(write_result(context, o.output, text));
    return collected_status(outcome);
  }
  // Comes before the lock, which is taken on this folder.
  ZOLV_RETURN_IF_ERROR(env.MakeFolder(o.folder));
  // Two sweeps in one folder would run each case twice and write over each
  // other's logs. The tasks of an array share it, with the submission that
  // may still be ending as they start.
  const std::string action = !o.run.empty() ? "--run" : !o.submit.empty() ? "--submit" : "--task";
  // Owned by this function, so the lock is held until submit_job or run_here has returned.
  std::unique_ptr<FolderLock> lock;
  ZOLV_RETURN_IF_ERROR(
      env.LockFolder(o.folder, "zolv sweep " + action + " " + plan_file, o.run.empty(), &lock));
  // A reader of the progress that goes away (`| head`) must not end the
  // sweep half-way: the writes fail instead, and the cases run on.
  std::signal(SIGPIPE, SIG_IGN);
  if (!o.submit.empty()) {
    return submit_job(env, *context.processes, *context.err, plan, o.submit, o.folder, o.dry_run);
  }
  // Index 0 is a real case, so "the whole plan" is passed as nullopt and not as a number.
  // `workers` is still 1 for --task.
  return run_here(env, *context.processes, *context.clock, *context.err, plan, o.folder,
                  o.task.empty() ? std::nullopt : std::optional<std::size_t>(index), workers);
}

}  // namespace

CommandRun add_sweep_command(CLI::App& cmd) {
  // CLI11 writes through pointers to these fields when it parses, after this function has
  // returned. Shared ownership through the returned closure keeps them alive until then and
  // through the run, so that closure must outlive the parsing.
  auto options = std::make_shared<SweepOptions>();
  cmd.description(
      "Many zolv verify runs of one plan (a JSON file of cases, each a name and its verify "
      "arguments, and arguments they share), each case's result as DIR/CASE.json and its "
      "log as DIR/CASE.log. A case whose result is there is not run again.");
  cmd.add_option("--run", options->run, "run the plan's cases here, --workers at a time")
      ->type_name("PLAN");
  cmd.add_option("--submit", options->submit,
                 "write DIR/sweep.sbatch, a Slurm job array of the cases left, and sbatch it")
      ->type_name("PLAN");
  cmd.add_option("--task", options->task, "run case --index of the plan (a task of the array)")
      ->type_name("PLAN");
  cmd.add_option("--collect", options->collect,
                 "merge the results; list the failed and missing cases (exit status 1 if any)")
      ->type_name("PLAN");
  cmd.add_option("--folder", options->folder, "the folder of the results and logs")
      ->type_name("DIR");
  cmd.add_option("--workers", options->workers_text, "runs at a time with --run (default 1)")
      ->type_name("N");
  cmd.add_option("--index", options->index_text, "the case of --task, from 0")->type_name("I");
  cmd.add_flag("--dry-run", options->dry_run, "with --submit: write the script, submit nothing");
  cmd.add_option("--format", options->format,
                 "of --collect: table, csv, json, or svg: the map of predicted minus simulated "
                 "levels and gain against the design angle (default table)")
      ->type_name("FORMAT");
  add_output_option(cmd, &options->output);
  return [options](CommandContext& context) { return run_sweep(*options, context); };
}

}  // namespace zolv
