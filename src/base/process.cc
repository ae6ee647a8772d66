/*
 * Cuts a child's output into lines, words how it ended, and runs one job through a runner built
 * for many. An unfinished line stays in rest_ between Add() calls, so End() must follow the last
 * chunk or that tail is never handed on.
 */
#include "base/process.h"

#include <csignal>

namespace zolv {

void OutputLines::Add(std::string_view chunk,
                      const std::function<void(std::string_view)>& on_line) {
  rest_.append(chunk);
  std::size_t start = 0;
  for (std::size_t nl; (nl = rest_.find_first_of("\n\r", start)) != std::string::npos;
       start = nl + 1) {
    // "a\r\nb" cuts twice: "a" is handed on, the empty piece is skipped and "b" waits.
    if (nl > start) on_line(std::string_view(rest_).substr(start, nl - start));
  }
  // The views given to on_line point into rest_ and end here.
  rest_.erase(0, start);
}

void OutputLines::End(const std::function<void(std::string_view)>& on_line) {
  if (!rest_.empty()) on_line(rest_);
  rest_.clear();
}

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
