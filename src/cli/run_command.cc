/*
 * Takes one command line from its arguments to an exit status. run registers every entry of the
 * command table with CLI11, has the line read in full, answers version and help itself, and
 * otherwise parses the options and calls the function kept for the chosen subcommand. Results pass
 * through write_result and write_output, while a failure travels back as a Status that run_command
 * prints once.
 */
#include "cli/run_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <vector>

#include "cli/command_line.h"
#include "cli/command_table.h"

namespace zolv {
namespace {

Status run(int argc, const char* const* argv, CommandContext& context) {
  CLI::App app("", "zolv");
  std::map<const CLI::App*, CommandRun> runs;
  for (const CommandEntry& entry : command_table()) {
    CLI::App* cmd = app.add_subcommand(entry.name);
    runs[cmd] = entry.add(*cmd);
  }
  CommandLine line;
  ZOLV_RETURN_IF_ERROR(
      read_command_line(app, std::vector<std::string>(argv + 1, argv + argc), &line));
  if (line.command == nullptr) {
    return write_output(context, line.version ? "zolv " ZOLV_VERSION "\n" : program_help());
  }
  if (line.help) return write_output(context, line.command->help(app.get_name()));
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(line.options.rbegin(), line.options.rend());
  // The name goes last because it must be the first word taken: "model --s 0.3" is handed over as
  // 0.3, --s, model.
  reversed.push_back(line.command->get_name());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    // The reading above leaves CLI11 nothing to refuse.
    return Status::Usage(std::string("the command line cannot be read: ") + e.what());
  }
  // The parse above has filled the options this function holds, so it cannot be called earlier.
  return runs[line.command](context);
}

}  // namespace

int exit_status(const Status& status) {
  if (status.ok()) return 0;
  // A stop signal is tested before the usage flag; signal 2 gives 130.
  if (status.stop_signal() != 0) return 128 + status.stop_signal();
  return status.is_usage() ? 2 : 1;
}

int run_command(int argc, const char* const* argv, CommandContext& context) {
  const Status status = run(argc, argv, context);
  if (!status.ok()) *context.err << "zolv: " << status.message() << '\n';
  return exit_status(status);
}

void report_warning(CommandContext& context, std::string_view message) {
  *context.err << "zolv: warning: " << message << '\n';
}

Status write_output(CommandContext& context, std::string_view bytes) {
  // A stream over a file descriptor leaves its reason in errno; one in memory
  // has none to give.
  errno = 0;
  context.out->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Buffered bytes may fail only when they are flushed, so the stream is tested after this and not
  // after the write alone.
  context.out->flush();
  if (*context.out) return Status();
  // errno is copied before the strings below are built, as building them may change it.
  const int error = errno;
  return Status::Error(std::string("cannot write to standard output") +
                       (error != 0 ? std::string(": ") + std::strerror(error) : std::string()));
}

Status write_result(CommandContext& context, const std::string& path, std::string_view bytes) {
  if (path.empty() || path == "-") return write_output(context, bytes);
  return context.env->WriteOutput(path, bytes);
}

void add_output_option(CLI::App& cmd, std::string* path) {
  cmd.add_option("-o,--output", *path, "write to FILE instead of standard output")
      ->type_name("FILE");
}

}  // namespace zolv
