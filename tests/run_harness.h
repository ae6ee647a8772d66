// Drives a whole run in-process: the dialogue (scripted answers in, console
// bytes and the two reports out) or one command line (argv in, exit status,
// the two streams and the files written out), on a machine of the test's:
// files in memory, programs played in-process (zolv itself among them, so
// that a sweep's cases run here too) and a clock that only they move.
#ifndef ZOLV_TESTS_RUN_HARNESS_H_
#define ZOLV_TESTS_RUN_HARNESS_H_

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "base/env.h"
#include "base/status.h"
#include "fake_clock.h"
#include "fake_processes.h"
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

struct CommandRun {
  int status = -1;
  std::string out, err;
  std::map<std::string, std::string> files;  // every file in the environment after the run
};

struct TestMachine {
  TestMachine();
  TestMachine(const TestMachine&) = delete;
  TestMachine& operator=(const TestMachine&) = delete;

  MemoryEnv env;
  FakeClock clock;
  FakeProcesses processes{env, clock};
  bool terminal = false;  // standard error a terminal a person watches
  // Standard error, when not kept in CommandRun::err.
  std::ostream* err = nullptr;
};

// The words of a command line typed without quotes: `text` split at its
// spaces.
std::vector<std::string> words(const std::string& text);

// Runs `zolv ARGS...` on `machine`.
CommandRun run(const std::vector<std::string>& args, TestMachine& machine);
// On `env`, or a fresh empty environment, with no program to run but zolv.
CommandRun run(const std::vector<std::string>& args, MemoryEnv* env = nullptr);

}  // namespace zolv::testing

#endif  // ZOLV_TESTS_RUN_HARNESS_H_
