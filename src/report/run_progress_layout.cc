/*
 * Turns a run's progress reports into the bytes to send out, while the caller's ProgressDisplay
 * carries what has already gone out from one report to the next. A terminal report rewrites the
 * open line; other outputs get whole lines, spaced by the run clock. A run that stops within a
 * step has to end with progress_close, or the next text lands on the open line.
 */
#include "report/run_progress_layout.h"

#include <cmath>
#include <cstdio>

#include "base/text.h"

namespace zolv {
namespace {

const char* step_name(RunStep step) {
  switch (step) {
    case RunStep::kModel:
      return "model written";
    case RunStep::kEngine:
      return "engine";
    case RunStep::kCutsFarField:
      return "far field, cuts";
    case RunStep::kSphereFarField:
      return "far field, sphere";
    case RunStep::kResults:
      return "results read";
  }
  return "";
}

// Leading blanks, the step's name in a column wide enough for the longest.
constexpr int kStepColumn = 19;

}  // namespace

std::string time_left_text(double seconds) {
  // Negated so that NaN counts as unknown too, as a negative number does.
  if (!(seconds >= 0)) return "";
  constexpr double kFewSeconds = 10;
  if (seconds < kFewSeconds) return "under 10 s left";
  return "about " + duration_text(seconds) + " left";
}

std::string progress_line(const RunProgress& p) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "  %-*s %5.0f s", kStepColumn, step_name(p.step),
                p.step_elapsed_s);
  std::string line = buf;
  if (p.step == RunStep::kEngine && p.timestep > 0) {
    line += "  time step " + std::to_string(p.timestep) + "  energy " +
            decimals_text(p.energy_db, 1) + " dB (ends at " + decimals_text(p.end_energy_db, 0) +
            " dB)";
  }
  const std::string left = time_left_text(p.seconds_left);
  // Once the results are read nothing is left to wait for, so the last line drops its estimate.
  if (!left.empty() && !(p.step == RunStep::kResults && p.step_done)) line += "  " + left;
  return line;
}

std::string progress_output(ProgressDisplay* display, const RunProgress& p) {
  if (display->terminal) {
    display->line_open = !p.step_done;
    // Without the clearing code a shorter line would leave the tail of the longer one before it.
    return "\r" + progress_line(p) + "\x1b[K" + (p.step_done ? "\n" : "");
  }
  // With the last line at 12 s, an update within a step waits until 17 s; a step's end goes out
  // regardless and restarts the wait.
  const bool due =
      display->last_line_s < 0 || p.elapsed_s - display->last_line_s >= kProgressLineSeconds;
  // A step's start says nothing its end will not.
  if (!p.step_done && (p.step_begun || !due)) return "";
  display->last_line_s = p.elapsed_s;
  return progress_line(p) + "\n";
}

std::string progress_close(ProgressDisplay* display) {
  const bool open = display->line_open;
  display->line_open = false;
  return open ? "\n" : "";
}

}  // namespace zolv
