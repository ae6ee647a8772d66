// The reading of a command line in the program's own words. It is read whole
// against the options that the subcommands registered with CLI11 before
// anything runs: an unknown command or option (with the nearest name, when
// one is near), a repeated option, a missing value, an argument that is not
// an option, a second command — each a usage error naming what was typed.
// What passes is handed to CLI11 in a form it cannot misread.
#ifndef ZOLV_CLI_COMMAND_LINE_H_
#define ZOLV_CLI_COMMAND_LINE_H_

#include <string>
#include <vector>

#include "base/status.h"

namespace CLI {
class App;
}  // namespace CLI

namespace zolv {

// What a readable command line asks for.
struct CommandLine {
  CLI::App* command = nullptr;  // none: the program's own --help or --version
  bool help = false;            // --help of the program or of the command
  bool version = false;
  // The command's options, each as --name=value, -nVALUE or the bare flag.
  std::vector<std::string> options;
};

// Reads `args` (argv after the program name) against `app` and its
// subcommands.
Status read_command_line(CLI::App& app, const std::vector<std::string>& args, CommandLine* line);

}  // namespace zolv

#endif  // ZOLV_CLI_COMMAND_LINE_H_
