// The programs the program runs as child processes (the engine, the sweep's
// cases and sbatch, the helper programs) and the stop signals that end a run
// in order. The program runs real processes (posix_process.h); tests play
// each program in-process, as they keep files in memory (base/env.h).
#ifndef ZOLV_BASE_PROCESS_H_
#define ZOLV_BASE_PROCESS_H_

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace zolv {

// One program to run.
struct ProcessJob {
  std::vector<std::string> argv;  // argv[0]: a path, or a bare name looked up on PATH
  std::string dir;                // its working directory; empty: this one's
  // Its whole standard input, closed after it; with none, /dev/null.
  std::string input;
  // Its standard error: into its output when `merge_errors`, else appended
  // to the file `error_log` (through the Env) as it comes, else kept whole in
  // ProcessEnd::err.
  bool merge_errors = false;
  std::string error_log;
  // Each line of its output as it comes, without its end ("\n" or "\r"; an
  // empty line is none); without it the output is kept whole in
  // ProcessEnd::out.
  std::function<void(std::string_view)> on_line;
  // Called after each second without a word of output, when given.
  std::function<void()> on_quiet;
  // Runs in a process group of its own, which a stop signal taken during the
  // run ends (SIGTERM, then SIGKILL); it runs only while a StopHold lives.
  // Else it shares this process's group, and the terminal's signals reach it.
  bool stoppable = false;
};

struct ProcessEnd {
  int exit_code = 0;   // of a child that exited
  int killed_by = 0;   // the signal that ended one that did not, else 0
  int stopped_by = 0;  // the stop signal that ended or kept off a stoppable job, else 0
  std::string out;     // without on_line
  std::string err;     // kept
  bool ok() const { return stopped_by == 0 && killed_by == 0 && exit_code == 0; }
};

// Cuts a child's output into the lines ProcessJob::on_line is given: at
// each "\n" or "\r", an empty line none; the rest waits for more, and at the
// end of the output is a line of its own.
class OutputLines {
 public:
  void Add(std::string_view chunk, const std::function<void(std::string_view)>& on_line);
  void End(const std::function<void(std::string_view)>& on_line);

 private:
  std::string rest_;
};

// "exit status N" or "killed by signal N".
std::string describe_end(const ProcessEnd& end);

// "SIGINT" and so on for the stop signals; "signal N" for any other.
std::string signal_name(int sig);

// While one lives, the stop signals (SIGINT, SIGTERM, SIGHUP, SIGQUIT) no
// longer end the process: they wait to be taken, by Taken() between the steps
// of a run or by a stoppable job during one. When it goes, whatever is still
// pending is taken, so that nothing ends the process after it.
class StopHold {
 public:
  StopHold() = default;
  StopHold(const StopHold&) = delete;
  StopHold& operator=(const StopHold&) = delete;
  virtual ~StopHold() = default;

  // The first stop signal that came, 0 while none has. Does not wait.
  virtual int Taken() = 0;
};

class ProcessRunner {
 public:
  ProcessRunner() = default;
  ProcessRunner(const ProcessRunner&) = delete;
  ProcessRunner& operator=(const ProcessRunner&) = delete;
  virtual ~ProcessRunner() = default;

  // The full path of `program` on PATH; the error names it as
  // "'<program>' was not found on PATH".
  virtual Status FindProgram(const std::string& program, std::string* path) = 0;
  // The path of the running program itself.
  virtual Status OwnProgram(std::string* path) = 0;
  // The stop signals held until the hold goes; one hold at a time.
  virtual std::unique_ptr<StopHold> HoldStops() = 0;

  // Runs the jobs in their order, at most `workers` at once. `started(k)` is
  // called as job k starts and `ended(k, end)` as it ends, both in this
  // thread; every child is reaped before its `ended`. A program that cannot
  // be started ends with exit status 127, saying why on its standard error;
  // a child goes when this process dies (SIGTERM). An error from a log or
  // from `ended` stops new starts; the running ones are waited for, and the
  // first error is returned.
  virtual Status Run(const std::vector<ProcessJob>& jobs, int workers,
                     const std::function<void(std::size_t)>& started,
                     const std::function<Status(std::size_t, ProcessEnd&)>& ended) = 0;
};

// Runs `job` alone; `end` is how it ended.
Status run_process(ProcessRunner& runner, const ProcessJob& job, ProcessEnd* end);

}  // namespace zolv

#endif  // ZOLV_BASE_PROCESS_H_
