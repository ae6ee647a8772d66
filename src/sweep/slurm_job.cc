/*
 * Turns the cases still to run into one Slurm array job. submit_job takes their indices from
 * pending_cases, makes the paths absolute, has sbatch_script build the text and writes it to the
 * folder before sbatch is given its path. Each task then calls this program again with its own
 * index. That index is a position in the plan file, so reordering the plan's cases before the
 * tasks have run would make them run other cases.
 */
#include "sweep/slurm_job.h"

#include <string_view>

#include "sweep/absolute_path.h"
#include "sweep/local_run.h"
#include "sweep/sweep_outcome.h"

namespace zolv {
namespace {

// "0-7", or "1,3-5" for the cases left.
std::string array_ranges(const std::vector<std::size_t>& indices) {
  std::string ranges;
  for (std::size_t k = 0; k < indices.size();) {
    // Stretches `end` over a run of consecutive indices. For 1, 3, 4, 5 the first turn writes "1",
    // the second moves from 3 to 5 and writes ",3-5". The indices must ascend, as those of
    // pending_cases do; an empty list gives an empty text.
    std::size_t end = k;
    while (end + 1 < indices.size() && indices[end + 1] == indices[end] + 1) ++end;
    if (!ranges.empty()) ranges += ",";
    ranges += std::to_string(indices[k]);
    if (end > k) ranges += "-" + std::to_string(indices[end]);
    k = end + 1;
  }
  return ranges;
}

// Within single quotes a shell takes everything literally but the quote itself, so each one closes
// the text, adds an escaped quote and opens it again: it's becomes 'it'\''s'. An empty text gives
// '', still one argument.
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
    // Where char is signed, a byte from 0x80 up is negative and would pass for a control character
    // below 0x20. As unsigned it counts as plain, so UTF-8 names are accepted even in a directive.
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       std::string_view("/._-+,:@=~").find(ch) != std::string_view::npos ||
                       c >= 0x80;
    // A space is thus accepted in a value that will be quoted, but refused in a directive.
    if (c < 0x20 || c == 0x7f || (directive && !plain)) {
      return Status::Usage(what + " " + shell_quoted(text) +
                           (directive ? ": give a path of letters, digits and / . _ - + , : @ = ~ "
                                        "(sbatch reads it unquoted)"
                                      : ": a control character cannot go into a script"));
    }
  }
  return Status();
}

}  // namespace

// The exec line is read by a shell, so its paths are quoted, while $SLURM_ARRAY_TASK_ID stands in
// double quotes to be expanded in each task. exec puts zolv in the shell's place, so its exit
// status is the task's. In the output name sbatch replaces %A by the array's job number and %a by
// the task's index.
Status sbatch_script(const std::string& self, const std::string& plan_file,
                     const std::string& folder, const std::vector<std::size_t>& indices,
                     std::string* script) {
  ZOLV_RETURN_IF_ERROR(script_value("zolv's own path", self, false));
  ZOLV_RETURN_IF_ERROR(script_value("the plan", plan_file, false));
  // The folder alone also stands in an #SBATCH line, hence the stricter check; the other two
  // appear only quoted.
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

Status submit_job(Env& env, ProcessRunner& processes, std::ostream& err, const SweepPlan& plan,
                  const std::string& plan_text, const std::string& folder_text, bool dry_run) {
  std::vector<std::size_t> pending;
  ZOLV_RETURN_IF_ERROR(pending_cases(env, plan, folder_text, &pending));
  // Without indices the --array line would have no range, so no script is written either.
  if (pending.empty()) {
    err << "zolv: sweep: every case has its result in " << folder_text << "; nothing to submit\n";
    return Status();
  }
  // The tasks run elsewhere, maybe in another directory: every path whole.
  std::string self, plan_file, folder;
  ZOLV_RETURN_IF_ERROR(processes.OwnProgram(&self));
  ZOLV_RETURN_IF_ERROR(absolute_path(plan_text, &plan_file));
  ZOLV_RETURN_IF_ERROR(absolute_path(folder_text, &folder));
  const std::string script = folder + "/sweep.sbatch";
  std::string text;
  ZOLV_RETURN_IF_ERROR(sbatch_script(self, plan_file, folder, pending, &text));
  ZOLV_RETURN_IF_ERROR(env.WriteOutput(script, text));
  const std::string cases =
      std::to_string(pending.size()) + " of " + std::to_string(plan.cases.size()) + " cases";
  // The script is already written here, so a dry run differs only in not calling sbatch.
  if (dry_run) {
    err << "zolv: sweep: wrote " << script << " (" << cases << "); sbatch it to run them\n";
    return Status();
  }
  // Keeps a failure of sbatch itself, set in the callback, apart from an error of Run, which is
  // returned first.
  Status submitted;
  ProcessJob sbatch;
  sbatch.argv = {"sbatch", "--parsable", script};
  ZOLV_RETURN_IF_ERROR(processes.Run(
      {sbatch}, 1, [](std::size_t) {},
      [&](std::size_t, ProcessEnd& end) {
        if (!end.ok()) {
          submitted = Status::Error("sbatch " + script + " failed (" + describe_end(end) +
                                    "): " + last_line(end.err));
          return Status();
        }
        const std::string line = last_line(end.out);
        // With --parsable sbatch prints the job number, followed by ';' and the cluster's name
        // where there is one: "123;west" gives 123. Without a ';' find returns npos and substr
        // keeps the whole line. The command shown repeats the paths as typed, so it fits the
        // directory the user is in.
        err << "zolv: sweep: submitted job " << line.substr(0, line.find(';')) << ", an array of "
            << cases << "; when it has ended: zolv sweep --collect " << plan_text << " --folder "
            << folder_text << "\n";
        return Status();
      }));
  return submitted;
}

}  // namespace zolv
