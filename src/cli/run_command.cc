#include "cli/run_command.h"

#include "cli/design_command.h"
#include "cli/drawing_command.h"
#include "cli/model_command.h"
#include "cli/pattern_command.h"
#include "cli/verify_command.h"

namespace zolv {

void report_failure(CommandContext& context, int status, const Status& error) {
  *context.err << "zolv: " << error.message() << '\n';
  if (context.exit_status == kExitOk) context.exit_status = status;
}

void report_warning(CommandContext& context, std::string_view message) {
  *context.err << "zolv: warning: " << message << '\n';
}

void write_result(CommandContext& context, const std::string& path, std::string_view bytes) {
  if (path.empty() || path == "-") {
    context.out->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    context.out->flush();
    if (!*context.out) report_failure(context, kExitFailure, Status::Error("cannot write output"));
    return;
  }
  const Status written = context.env->WriteOutput(path, bytes);
  if (!written.ok()) report_failure(context, kExitFailure, written);
}

void add_output_option(CLI::App& cmd, std::string* path) {
  cmd.add_option("-o,--output", *path, "write to FILE instead of standard output")
      ->type_name("FILE");
}

int run_command(int argc, const char* const* argv, CommandContext& context) {
  CLI::App app("Designs smooth-walled pyramidal horns; with no argument, the interactive dialogue.",
               "zolv");
  app.failure_message([](const CLI::App*, const CLI::Error& e) {
    return "zolv: " + std::string(e.what()) + "\nRun zolv --help or zolv COMMAND --help.\n";
  });
  add_design_command(app, context);
  add_verify_command(app, context);
  add_pattern_command(app, context);
  add_drawing_command(app, context);
  add_model_command(app, context);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e, *context.out, *context.err);
    return code == static_cast<int>(CLI::ExitCodes::Success) ? kExitOk : kExitUsage;
  }
  if (app.get_subcommands().empty()) {
    report_failure(context, kExitUsage, Status::Error("no command given; zolv --help lists them"));
  }
  return context.exit_status;
}

}  // namespace zolv
