// `zolv verify`: one design of a run built as a full-wave model and run in
// openEMS, its pattern set beside the predicted one (table or JSON on the
// output stream, -o FILE for the SVG overlay).
#ifndef ZOLV_CLI_VERIFY_COMMAND_H_
#define ZOLV_CLI_VERIFY_COMMAND_H_

#include "cli/run_command.h"

namespace zolv {

// Binds the options of `zolv verify` on `cmd`.
CommandRun add_verify_command(CLI::App& cmd);

}  // namespace zolv

#endif  // ZOLV_CLI_VERIFY_COMMAND_H_
