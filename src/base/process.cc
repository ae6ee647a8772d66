#include "base/process.h"

#include <csignal>

namespace zolv {

std::string describe_end(const ProcessEnd& end) {
  if (end.killed_by != 0) return "killed by signal " + std::to_string(end.killed_by);
  return "exit status " + std::to_string(end.exit_code);
}

std::string signal_name(int sig) {
  switch (sig) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    case SIGQUIT:
      return "SIGQUIT";
    default:
      return "signal " + std::to_string(sig);
  }
}

Status run_process(ProcessRunner& runner, const ProcessJob& job, ProcessEnd* end) {
  *end = ProcessEnd();
  return runner.Run(
      {job}, 1, [](std::size_t) {},
      [end](std::size_t, ProcessEnd& e) {
        *end = std::move(e);
        return Status();
      });
}

}  // namespace zolv
