// Drives a whole run in-process: scripted answers in, console bytes and the
// two reports out, on an in-memory file system.
#ifndef ZOLV_TESTS_RUN_HARNESS_H_
#define ZOLV_TESTS_RUN_HARNESS_H_

#include <string>

#include "base/env.h"
#include "base/status.h"
#include "memory_env.h"

namespace zolv::testing {

struct RunOutput {
  Status status;
  std::string console;
  std::string design_report;    // SYNTZLV.TXT, empty if never created
  std::string analysis_report;  // ANALZLV.TXT
  int live_scratch_files = 0;   // horn lists left behind after the run
};

// Runs the program with `answers` as the whole standard input.
RunOutput run_with_answers(const std::string& answers);
RunOutput run_with_answers(const std::string& answers, MemoryEnv& env);

// The lines of a report without their CR LF ends; fails the test if a line
// lacks the CR.
std::string report_lines_lf(const std::string& report);

}  // namespace zolv::testing

#endif  // ZOLV_TESTS_RUN_HARNESS_H_
