// Runs programs as child processes, several at a time, each with standard
// input from /dev/null, its standard output kept in memory and its standard
// error written to a log as it comes (through the environment). A child is
// sent SIGTERM if this process dies, so that no run outlives the sweep that
// started it. The one file of the sweep that calls the operating system.
#ifndef ZOLV_SWEEP_CHILD_PROCESSES_H_
#define ZOLV_SWEEP_CHILD_PROCESSES_H_

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "base/env.h"
#include "base/status.h"

namespace zolv {

struct ChildJob {
  std::vector<std::string> argv;  // argv[0]: the program, a path or a name on PATH
  std::string log_path;           // empty: standard error is kept in ChildEnd::err
};

struct ChildEnd {
  int exit_code = 0;  // of a child that exited
  int killed_by = 0;  // the signal that ended one that did not, else 0
  std::string out;
  std::string err;  // when the job has no log
  bool ok() const { return killed_by == 0 && exit_code == 0; }
};

// "exit status N" or "killed by signal N".
std::string describe_end(const ChildEnd& end);

// Runs the jobs in their order, at most `workers` at once. `started(k)` is
// called as job k starts and `ended(k, end)` as it ends, both in this thread.
// A program that cannot be started ends with exit status 127, saying why on
// its standard error. An error from a log or from `ended` stops new starts;
// the running ones are waited for, and the first error is returned.
Status run_children(Env& env, const std::vector<ChildJob>& jobs, int workers,
                    const std::function<void(std::size_t)>& started,
                    const std::function<Status(std::size_t, ChildEnd&)>& ended);

// The path of the running program itself.
Status own_program(std::string* path);

// `path` made absolute against the working directory (it need not exist).
Status absolute_path(const std::string& path, std::string* absolute);

}  // namespace zolv

#endif  // ZOLV_SWEEP_CHILD_PROCESSES_H_
