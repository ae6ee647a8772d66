// Drives one command line in-process: argv in, exit status, the two streams
// and the files written out, on a machine of the test's: files in memory,
// programs played in-process (zolv itself among them, so that a sweep's cases
// run here too) and a clock that only they move.
#ifndef ZOLV_TESTS_COMMAND_HARNESS_H_
#define ZOLV_TESTS_COMMAND_HARNESS_H_

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "fake_clock.h"
#include "fake_processes.h"
#include "memory_env.h"

namespace zolv::testing {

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

// Runs `zolv ARGS...` on `machine`.
CommandRun run(const std::vector<std::string>& args, TestMachine& machine);
// On `env`, or a fresh empty environment, with no program to run but zolv.
CommandRun run(const std::vector<std::string>& args, MemoryEnv* env = nullptr);

}  // namespace zolv::testing

#endif  // ZOLV_TESTS_COMMAND_HARNESS_H_
