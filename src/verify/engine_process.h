// Runs one engine program as a child process in a work folder and hands its
// output to the caller line by line. Ctrl-C (SIGINT), SIGTERM and SIGHUP
// reach the caller only while the child runs: they stop the child's whole
// process group, the child is reaped, and the run reports the interruption,
// so no engine process outlives the command.
#ifndef ZOLV_VERIFY_ENGINE_PROCESS_H_
#define ZOLV_VERIFY_ENGINE_PROCESS_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace zolv {

// The full path of `program` on PATH; fails with a message naming it.
Status find_program(const std::string& program, std::string* path);

struct EngineRunResult {
  bool interrupted = false;  // a signal stopped the run
  int exit_code = 0;         // of the child; -1 when a signal ended it
};

// Runs `path` with `args` in `dir`, standard output and error merged into
// `on_line` (one call a line, without the line end). A failure to start is a
// Status; the child's own exit is in `result`.
Status run_engine(const std::string& path, const std::vector<std::string>& args,
                  const std::string& dir, const std::function<void(std::string_view)>& on_line,
                  EngineRunResult* result);

}  // namespace zolv

#endif  // ZOLV_VERIFY_ENGINE_PROCESS_H_
