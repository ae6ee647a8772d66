/*
 * Runs one command line in-process against the caller's environment, or a temporary empty one,
 * with both streams captured as text, and returns the exit status, that text and a copy of each
 * file the environment then holds.
 */
#include "command_harness.h"

#include <sstream>

#include "base/clock.h"
#include "base/posix_process.h"
#include "cli/run_command.h"

namespace zolv::testing {

CommandRun run(const std::vector<std::string>& args, MemoryEnv* env) {
  MemoryEnv own;
  MemoryEnv& used = env ? *env : own;
  std::ostringstream out;
  std::ostringstream err;
  CommandContext context;
  context.out = &out;
  context.err = &err;
  context.env = &used;
  const auto processes = posix_processes(used);
  context.processes = processes.get();
  context.clock = &steady_clock();
  std::vector<const char*> argv = {"zolv"};
  // The pointers borrow the strings of args.
  for (const std::string& a : args) argv.push_back(a.c_str());
  CommandRun r;
  r.status = run_command(static_cast<int>(argv.size()), argv.data(), context);
  r.out = out.str();
  r.err = err.str();
  for (const std::string& path : used.file_paths()) r.files[path] = used.contents(path);
  return r;
}

}  // namespace zolv::testing
