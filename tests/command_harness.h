// Drives one command line in-process: argv in, exit status, the two streams
// and the files written out, on an in-memory file system.
#ifndef ZOLV_TESTS_COMMAND_HARNESS_H_
#define ZOLV_TESTS_COMMAND_HARNESS_H_

#include <map>
#include <string>
#include <vector>

#include "memory_env.h"

namespace zolv::testing {

struct CommandRun {
  int status = -1;
  std::string out, err;
  std::map<std::string, std::string> files;  // every file in the environment after the run
};

// Runs `zolv ARGS...` on `env`, or on a fresh empty environment.
CommandRun run(const std::vector<std::string>& args, MemoryEnv* env = nullptr);

}  // namespace zolv::testing

#endif  // ZOLV_TESTS_COMMAND_HARNESS_H_
