#include "cli/sweep_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/horn_options.h"
#include "report/sweep_files.h"
#include "report/sweep_map.h"
#include "sweep/absolute_path.h"
#include "sweep/sweep_outcome.h"
#include "sweep/sweep_plan.h"

namespace zolv {
namespace {

struct SweepOptions {
  std::string run, submit, task, collect;  // the plan, under the action's name
  std::string folder;
  std::string workers_text;  // empty: 1
  std::string index_text;
  bool dry_run = false;
  std::string format = "table";
  std::string output;
};

Status read_count(const std::string& option, const std::string& text, int low, int high,
                  int* value) {
  std::size_t used = 0;
  long n = -1;
  try {
    n = std::stol(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || n < low || n > high) {
    return Status::Usage(option + " " + text + ": give a whole number from " + std::to_string(low) +
                         " to " + std::to_string(high));
  }
  *value = static_cast<int>(n);
  return Status();
}

Status load_plan(Env& env, const std::string& file, SweepPlan* plan) {
  std::string text;
  ZOLV_RETURN_IF_ERROR(env.ReadFile(file, &text));
  return read_sweep_plan(file, text, plan);
}

// The cases of the plan without a result of their arguments in the folder,
// in the plan's order.
Status pending_cases(Env& env, const SweepPlan& plan, const std::string& folder,
                     std::vector<std::size_t>* pending) {
  std::vector<std::string> names;
  ZOLV_RETURN_IF_ERROR(env.ListFolder(folder, &names));
  const SweepOutcome outcome = collect_outcome(env, plan, folder, read_case_figures);
  for (std::size_t k = 0; k < plan.cases.size(); ++k) {
    if (outcome.cases[k].state != CaseState::kDone) pending->push_back(k);
  }
  return Status();
}

// Whether two paths name one file, as far as their spelling tells.
bool same_path(const std::string& a, const std::string& b) {
  std::string x, y;
  if (!absolute_path(a, &x).ok() || !absolute_path(b, &y).ok()) return a == b;
  return std::filesystem::path(x).lexically_normal() == std::filesystem::path(y).lexically_normal();
}

std::string seconds_text(double s) { return std::to_string(std::lround(s)) + " s"; }

// Runs the cases `which` as `zolv verify` children, `workers` at a time: a
// result goes to the folder whole or not at all, and a failure leaves its
// mark. Fails when any case did.
Status run_cases(CommandContext& context, const SweepPlan& plan, const std::string& folder,
                 const std::vector<std::size_t>& which, int workers) {
  Env& env = *context.env;
  std::string self;
  ZOLV_RETURN_IF_ERROR(context.processes->OwnProgram(&self));
  std::vector<ProcessJob> jobs;
  for (std::size_t k : which) {
    ProcessJob job;
    job.argv = {self, "verify"};
    const std::vector<std::string> args = verify_arguments(plan, k);
    job.argv.insert(job.argv.end(), args.begin(), args.end());
    job.error_log = log_path(folder, plan.cases[k]);
    jobs.push_back(std::move(job));
  }
  std::map<std::size_t, double> starts;
  std::size_t done = 0, failed = 0, begun = 0;
  const std::string of = " of " + std::to_string(which.size());
  const Status st = context.processes->Run(
      jobs, workers,
      [&](std::size_t j) {
        const SweepCase& c = plan.cases[which[j]];
        starts[j] = context.clock->Now();
        // An old failure mark would outlive a run that is stopped.
        (void)env.RemoveFile(failed_path(folder, c));
        *context.err << "zolv: sweep: " << c.name << " started (" << ++begun << of << ")\n";
        context.err->flush();
      },
      [&](std::size_t j, ProcessEnd& end) -> Status {
        const SweepCase& c = plan.cases[which[j]];
        const double took = context.clock->Now() - starts[j];
        std::string result;
        Status stamped;
        if (end.ok()) {
          stamped = stamp_case_result(result_path(folder, c), end.out,
                                      verify_arguments(plan, which[j]), &result);
        }
        if (end.ok() && stamped.ok()) {
          ZOLV_RETURN_IF_ERROR(env.WriteOutput(result_path(folder, c), result));
          ++done;
          *context.err << "zolv: sweep: " << c.name << " done in " << seconds_text(took) << "\n";
        } else {
          const std::string how =
              end.ok() ? "exit status 0 without a result: " + stamped.message() : describe_end(end);
          ZOLV_RETURN_IF_ERROR(write_file(env, failed_path(folder, c), how + "\n"));
          ++failed;
          std::string log;
          (void)env.ReadFile(log_path(folder, c), &log);
          *context.err << "zolv: sweep: " << c.name << " failed (" << how << ") after "
                       << seconds_text(took) << ": " << failure_line(log) << "\n";
        }
        context.err->flush();
        return Status();
      });
  ZOLV_RETURN_IF_ERROR(st);
  if (failed > 0) {
    return Status::Error(std::to_string(failed) + of + " cases failed; their logs are in " +
                         folder);
  }
  return Status();
}

// "0-7", or "1,3-5" for the cases left.
std::string array_ranges(const std::vector<std::size_t>& indices) {
  std::string ranges;
  for (std::size_t k = 0; k < indices.size();) {
    std::size_t end = k;
    while (end + 1 < indices.size() && indices[end + 1] == indices[end] + 1) ++end;
    if (!ranges.empty()) ranges += ",";
    ranges += std::to_string(indices[k]);
    if (end > k) ranges += "-" + std::to_string(indices[end]);
    k = end + 1;
  }
  return ranges;
}

std::string shell_quoted(const std::string& text) {
  std::string q = "'";
  for (char ch : text) q += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return q + "'";
}

// A value for the script: no control character anywhere (a line end would
// start a line of its own), and in an #SBATCH line, which sbatch reads
// without a shell, nothing that needs quoting, nor the '%' of its patterns.
Status script_value(const std::string& what, const std::string& text, bool directive) {
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       std::string_view("/._-+,:@=~").find(ch) != std::string_view::npos ||
                       c >= 0x80;
    if (c < 0x20 || c == 0x7f || (directive && !plain)) {
      return Status::Usage(what + " " + shell_quoted(text) +
                           (directive ? ": give a path of letters, digits and / . _ - + , : @ = ~ "
                                        "(sbatch reads it unquoted)"
                                      : ": a control character cannot go into a script"));
    }
  }
  return Status();
}

Status sbatch_script(const std::string& self, const std::string& plan_file,
                     const std::string& folder, const std::vector<std::size_t>& indices,
                     std::string* script) {
  ZOLV_RETURN_IF_ERROR(script_value("zolv's own path", self, false));
  ZOLV_RETURN_IF_ERROR(script_value("the plan", plan_file, false));
  ZOLV_RETURN_IF_ERROR(script_value("--folder", folder, true));
  *script =
      "#!/bin/sh\n"
      "# zolv sweep: one case of the plan a task of the array, its result and log in the\n"
      "# folder; written by zolv sweep --submit.\n"
      "#SBATCH --job-name=zolv-sweep\n"
      "#SBATCH --array=" +
      array_ranges(indices) +
      "\n"
      "#SBATCH --output=" +
      folder +
      "/slurm-%A_%a.out\n"
      "exec " +
      shell_quoted(self) + " sweep --task " + shell_quoted(plan_file) + " --folder " +
      shell_quoted(folder) + " --index \"$SLURM_ARRAY_TASK_ID\"\n";
  return Status();
}

Status submit(CommandContext& context, const SweepOptions& o, const SweepPlan& plan) {
  Env& env = *context.env;
  std::vector<std::size_t> pending;
  ZOLV_RETURN_IF_ERROR(pending_cases(env, plan, o.folder, &pending));
  if (pending.empty()) {
    *context.err << "zolv: sweep: every case has its result in " << o.folder
                 << "; nothing to submit\n";
    return Status();
  }
  // The tasks run elsewhere, maybe in another directory: every path whole.
  std::string self, plan_file, folder;
  ZOLV_RETURN_IF_ERROR(context.processes->OwnProgram(&self));
  ZOLV_RETURN_IF_ERROR(absolute_path(o.submit, &plan_file));
  ZOLV_RETURN_IF_ERROR(absolute_path(o.folder, &folder));
  const std::string script = folder + "/sweep.sbatch";
  std::string text;
  ZOLV_RETURN_IF_ERROR(sbatch_script(self, plan_file, folder, pending, &text));
  ZOLV_RETURN_IF_ERROR(env.WriteOutput(script, text));
  const std::string cases =
      std::to_string(pending.size()) + " of " + std::to_string(plan.cases.size()) + " cases";
  if (o.dry_run) {
    *context.err << "zolv: sweep: wrote " << script << " (" << cases
                 << "); sbatch it to run them\n";
    return Status();
  }
  Status submitted;
  ProcessJob sbatch;
  sbatch.argv = {"sbatch", "--parsable", script};
  ZOLV_RETURN_IF_ERROR(context.processes->Run(
      {sbatch}, 1, [](std::size_t) {},
      [&](std::size_t, ProcessEnd& end) {
        if (!end.ok()) {
          submitted = Status::Error("sbatch " + script + " failed (" + describe_end(end) +
                                    "): " + last_line(end.err));
          return Status();
        }
        const std::string line = last_line(end.out);
        *context.err << "zolv: sweep: submitted job " << line.substr(0, line.find(';'))
                     << ", an array of " << cases << "; when it has ended: zolv sweep --collect "
                     << o.submit << " --folder " << o.folder << "\n";
        return Status();
      }));
  return submitted;
}

Status run_sweep(const SweepOptions& o, CommandContext& context) {
  const int actions = !o.run.empty() + !o.submit.empty() + !o.task.empty() + !o.collect.empty();
  if (actions != 1) {
    return Status::Usage("give one of --run, --submit, --task or --collect, with the plan file");
  }
  if (o.folder.empty()) return Status::Usage("missing --folder DIR");
  if (!o.workers_text.empty() && o.run.empty()) return Status::Usage("--workers goes with --run");
  if (!o.index_text.empty() && o.task.empty()) return Status::Usage("--index goes with --task");
  if (o.task.empty() != o.index_text.empty() && !o.task.empty()) {
    return Status::Usage("--task needs --index I");
  }
  if (o.dry_run && o.submit.empty()) return Status::Usage("--dry-run goes with --submit");
  if (o.collect.empty() && (o.format != "table" || !o.output.empty())) {
    return Status::Usage("--format and -o go with --collect");
  }
  int workers = 1;
  if (!o.workers_text.empty()) {
    ZOLV_RETURN_IF_ERROR(read_count("--workers", o.workers_text, 1, 256, &workers));
  }
  ZOLV_RETURN_IF_ERROR(read_choice("--format", o.format, {"table", "csv", "json", "svg"}));
  Env& env = *context.env;
  const std::string& plan_file = !o.run.empty()      ? o.run
                                 : !o.submit.empty() ? o.submit
                                 : !o.task.empty()   ? o.task
                                                     : o.collect;
  SweepPlan plan;
  ZOLV_RETURN_IF_ERROR(load_plan(env, plan_file, &plan));
  int index = 0;
  if (!o.task.empty()) {
    ZOLV_RETURN_IF_ERROR(
        read_count("--index", o.index_text, 0, static_cast<int>(plan.cases.size()) - 1, &index));
  }

  if (!o.collect.empty()) {
    if (!o.output.empty() && !o.output.starts_with("-") && same_path(o.output, plan_file)) {
      return Status::Usage("-o " + o.output + " is the plan; give another file");
    }
    const SweepOutcome outcome = collect_outcome(env, plan, o.folder, read_case_figures);
    const std::string text =
        o.format == "json"  ? sweep_json(outcome)
        : o.format == "csv" ? sweep_csv(outcome)
        : o.format == "svg" ? sweep_map_svg(outcome, plan_file.substr(plan_file.rfind('/') + 1))
                            : sweep_table(outcome);
    ZOLV_RETURN_IF_ERROR(write_result(context, o.output, text));
    const std::size_t failed = outcome.count(CaseState::kFailed);
    const std::size_t missing = outcome.count(CaseState::kMissing);
    if (failed + missing == 0) return Status();
    return Status::Error(std::to_string(failed) + " failed and " + std::to_string(missing) +
                         " missing of " + std::to_string(plan.cases.size()) + " cases");
  }
  ZOLV_RETURN_IF_ERROR(env.MakeFolder(o.folder));
  // Two sweeps in one folder would run each case twice and write over each
  // other's logs. The tasks of an array share it, with the submission that
  // may still be ending as they start.
  const std::string action = !o.run.empty() ? "--run" : !o.submit.empty() ? "--submit" : "--task";
  std::unique_ptr<FolderLock> lock;
  ZOLV_RETURN_IF_ERROR(
      env.LockFolder(o.folder, "zolv sweep " + action + " " + plan_file, o.run.empty(), &lock));
  // A reader of the progress that goes away (`| head`) must not end the
  // sweep half-way: the writes fail instead, and the cases run on.
  std::signal(SIGPIPE, SIG_IGN);
  if (!o.submit.empty()) return submit(context, o, plan);
  std::vector<std::size_t> pending;
  ZOLV_RETURN_IF_ERROR(pending_cases(env, plan, o.folder, &pending));
  if (!o.task.empty()) {
    const bool there =
        std::find(pending.begin(), pending.end(), static_cast<std::size_t>(index)) == pending.end();
    if (there) {
      *context.err << "zolv: sweep: " << plan.cases[index].name << " has its result already\n";
      return Status();
    }
    return run_cases(context, plan, o.folder, {static_cast<std::size_t>(index)}, 1);
  }
  if (pending.size() < plan.cases.size()) {
    *context.err << "zolv: sweep: " << plan.cases.size() - pending.size() << " of "
                 << plan.cases.size() << " cases have their result already\n";
  }
  return run_cases(context, plan, o.folder, pending, workers);
}

}  // namespace

CommandRun add_sweep_command(CLI::App& cmd) {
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
