// The subcommands of zolv (`zolv design ...` and the others). The command
// line is read whole first; only then does its one subcommand run, so a line
// that fails writes no file. Messages go to the error stream as
// "zolv: <message>"; main only hands over argv and the streams.
#ifndef ZOLV_CLI_RUN_COMMAND_H_
#define ZOLV_CLI_RUN_COMMAND_H_

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "base/env.h"
#include "base/process.h"
#include "base/status.h"

namespace CLI {
class App;
}  // namespace CLI

namespace zolv {

// What a subcommand writes to.
struct CommandContext {
  std::ostream* out = nullptr;         // results when there is no -o, and the help
  std::ostream* err = nullptr;         // warnings and messages
  Env* env = nullptr;                  // -o FILE, and the work folder of verify
  ProcessRunner* processes = nullptr;  // the engine, the sweep's cases, the helper programs
  Clock* clock = nullptr;              // the times of runs
  bool err_terminal = false;           // the error stream a terminal a person watches
};

// A subcommand whose options have been read: running it.
using CommandRun = std::function<Status(CommandContext& context)>;

// The exit status of the program: 0 when ok, 1 for a failure (a file, the
// input, a computation), 2 for a usage error, 128 + N for a run stopped by
// signal N.
int exit_status(const Status& status);

// argv[0] is the program; argv[1] onward --help, --version, or a subcommand
// and its options. Returns the exit status.
int run_command(int argc, const char* const* argv, CommandContext& context);

// "zolv: warning: <message>" on the error stream.
void report_warning(CommandContext& context, std::string_view message);

// `bytes` on the output stream, flushed; a failure says why it failed.
Status write_output(CommandContext& context, std::string_view bytes);

// The result of a command: to `path` through context.env, or to the output
// stream when `path` is empty or "-".
Status write_result(CommandContext& context, const std::string& path, std::string_view bytes);

// Adds the usual -o FILE option to a subcommand.
void add_output_option(CLI::App& cmd, std::string* path);

}  // namespace zolv

#endif  // ZOLV_CLI_RUN_COMMAND_H_
