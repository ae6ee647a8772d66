// The subcommands of zolv (`zolv design ...` and the others): argv parsed with
// CLI11, one subcommand run, an exit status returned: 0 ok, 1 when a file or
// the computation fails, 2 for a usage error. Messages go to the error stream
// as "zolv: <message>"; main only hands over argv and the streams.
#ifndef ZOLV_CLI_RUN_COMMAND_H_
#define ZOLV_CLI_RUN_COMMAND_H_

#include <CLI/CLI.hpp>
#include <ostream>
#include <string>
#include <string_view>

#include "base/env.h"
#include "base/status.h"

namespace zolv {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// What a subcommand writes to, and the status it ends with.
struct CommandContext {
  std::ostream* out = nullptr;  // results when there is no -o
  std::ostream* err = nullptr;  // warnings and messages
  Env* env = nullptr;           // -o FILE, and the work folder of verify
  int exit_status = kExitOk;
};

// Registration of one subcommand: each command file has
//   void add_<name>_command(CLI::App& app, CommandContext& context);
// which adds the subcommand with its options and a callback that runs it.

// argv[0] is the program; argv[1] onward the subcommand and its options.
int run_command(int argc, const char* const* argv, CommandContext& context);

// "zolv: <message>" on the error stream; the exit status becomes `status`
// unless it already is a failure.
void report_failure(CommandContext& context, int status, const Status& error);

// "zolv: warning: <message>" on the error stream.
void report_warning(CommandContext& context, std::string_view message);

// The result of a command: to `path` through context.env, or to the output
// stream when `path` is empty or "-". A failed write is reported (status 1).
void write_result(CommandContext& context, const std::string& path, std::string_view bytes);

// Adds the usual -o FILE option to a subcommand.
void add_output_option(CLI::App& cmd, std::string* path);

}  // namespace zolv

#endif  // ZOLV_CLI_RUN_COMMAND_H_
