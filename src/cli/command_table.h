// The subcommands of zolv, one entry each. Both the registration with CLI11
// and the listing of `zolv --help` read this table, so that no command can be
// left out of either.
#ifndef ZOLV_CLI_COMMAND_TABLE_H_
#define ZOLV_CLI_COMMAND_TABLE_H_

#include <span>
#include <string>

#include "cli/run_command.h"

namespace zolv {

struct CommandEntry {
  const char* name;
  const char* summary;  // one line of `zolv --help`
  // Binds the command's options and its description on `cmd`; the run reads
  // what the command line gave them.
  CommandRun (*add)(CLI::App& cmd);
};

std::span<const CommandEntry> command_table();

// `zolv --help`: the program's usage, with every command of the table.
std::string program_help();

}  // namespace zolv

#endif  // ZOLV_CLI_COMMAND_TABLE_H_
