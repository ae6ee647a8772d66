/*
 * Builds the callbacks through which a full-wave run reports to the error stream. Starts, progress
 * and ends share one display, so that each knows what is already shown.
 */
#include "cli/engine_watch.h"

#include <string>

#include "report/verify_progress.h"

namespace zolv {

VerifyWatch engine_watch(CommandContext& context, ProgressDisplay* display) {
  VerifyWatch watch;
  watch.spread = [&context](std::size_t runs, double engine_seconds) {
    *context.err << spread_line(runs, engine_seconds);
  };
  // A fresh display at each start keeps one run's progress out of the next; terminal is set after
  // the reset, which would wipe it.
  watch.start = [&context, display](const EngineStart& start) {
    *display = ProgressDisplay();
    display->terminal = context.err_terminal;
    *context.err << engine_start_line(start);
    context.err->flush();
  };
  watch.progress = [&context, display](const RunProgress& progress) {
    const std::string text = progress_output(display, progress);
    if (text.empty()) return;
    *context.err << text;
    context.err->flush();
  };
  watch.end = [&context, display] { *context.err << progress_close(display); };
  return watch;
}

}  // namespace zolv
