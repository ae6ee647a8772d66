// Runs one engine program as a child process in a work folder and hands its
// output to the caller line by line, and holds the stop signals for as long
// as a run lasts. Process control (fork and exec, the signal mask, signalfd,
// the parent-death signal) is the engine's concern and lives here alone; the
// files of a run go through the environment (base/env.h).
#ifndef ZOLV_VERIFY_ENGINE_PROCESS_H_
#define ZOLV_VERIFY_ENGINE_PROCESS_H_

#include <signal.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/process.h"
#include "base/status.h"

namespace zolv {

// The full path of `program` on PATH; fails with a message naming it.
Status find_program(const std::string& program, std::string* path);

// While one lives, the stop signals (SIGINT, SIGTERM, SIGHUP, SIGQUIT) no
// longer end the process: they are blocked for the calling thread, the only
// one that may run, and wait to be taken, by Taken() between the steps of a
// run or by run_engine during one. One at a time.
class StopSignals {
 public:
  StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
  // Takes whatever is still pending, so that nothing ends the process when
  // the mask is restored.
  ~StopSignals();

  // The first stop signal that came, 0 while none has. Does not wait.
  int Taken();
  // Readable when a stop signal waits to be taken.
  int fd() const { return fd_; }

 private:
  sigset_t old_mask_;
  int fd_ = -1;
  int taken_ = 0;
};

struct EngineRunResult {
  int stopped_by = 0;  // the stop signal that ended the run early, else 0
  int exit_code = 0;   // of a child that exited
  int killed_by = 0;   // the signal that ended a child that did not exit, else 0
};

// Runs `path` with `args` in `dir`, standard output and error merged into
// `on_line` (one call a line, without the line end). A stop signal taken
// before or during the run ends the child's whole process group (SIGTERM,
// then SIGKILL), and the child is reaped before the call returns. A failure
// to start is a Status; the child's own end is in `result`. `on_quiet`, when
// given, is called after each second without output.
Status run_engine(const std::string& path, const std::vector<std::string>& args,
                  const std::string& dir, StopSignals& stops,
                  const std::function<void(std::string_view)>& on_line, EngineRunResult* result,
                  const std::function<void()>& on_quiet = {});

}  // namespace zolv

#endif  // ZOLV_VERIFY_ENGINE_PROCESS_H_
