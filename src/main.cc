// zolv: design and analysis of smooth-walled pyramidal horns. With no
// argument the interactive dialogue; with arguments, the command line's
// --help, --version or subcommand. Either way a Status ends the program,
// turned into the exit status by exit_status alone.
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "base/clock.h"
#include "base/disk_env.h"
#include "base/posix_process.h"
#include "cli/run_command.h"
#include "dialogue/console.h"
#include "dialogue/run_program.h"

int main(int argc, char** argv) {
  if (argc > 1) {
    zolv::CommandContext context;
    context.out = &std::cout;
    context.err = &std::cerr;
    context.env = &zolv::disk_env();
    const auto processes = zolv::posix_processes(zolv::disk_env());
    context.processes = processes.get();
    context.clock = &zolv::steady_clock();
    context.err_terminal = isatty(STDERR_FILENO) == 1;
    return zolv::run_command(argc, argv, context);
  }
  std::ios::sync_with_stdio(false);
  zolv::Console console(std::cin, std::cout, isatty(STDIN_FILENO) == 1);
  const zolv::Status status = zolv::run_program(console, zolv::disk_env());
  if (!status.ok()) std::fprintf(stderr, "zolv: %s\n", status.message().c_str());
  return zolv::exit_status(status);
}
