// A full-wave run's progress as text: one line a report, and how the lines go
// out. At a terminal each step's reports overwrite one line (carriage return,
// the rest of the line cleared), closed by a line end when the step ends;
// elsewhere (a pipe, a file, a sweep's log) whole lines: each step's end, and
// between them an update at most every kProgressLineSeconds.
#ifndef ZOLV_REPORT_RUN_PROGRESS_LAYOUT_H_
#define ZOLV_REPORT_RUN_PROGRESS_LAYOUT_H_

#include <string>

#include "verify/full_wave_run.h"

namespace zolv {

inline constexpr double kProgressLineSeconds = 5;

// "  engine        12 s  time step 840  energy -32.4 dB (ends at -50 dB)  about 40 s left"
std::string progress_line(const RunProgress& progress);

// "about 40 s left", "about 3 min 10 s left"; empty while unknown.
std::string time_left_text(double seconds);

// What has gone out so far.
struct ProgressDisplay {
  bool terminal = false;
  double last_line_s = -1;  // run clock of the last whole line; negative: none
  bool line_open = false;   // a terminal line without its end yet
};

// The bytes that show `progress` (possibly none).
std::string progress_output(ProgressDisplay* display, const RunProgress& progress);

// The end of a line left open by a run that stopped within a step, so that
// what follows starts on a line of its own; else nothing.
std::string progress_close(ProgressDisplay* display);

}  // namespace zolv

#endif  // ZOLV_REPORT_RUN_PROGRESS_LAYOUT_H_
