/*
 * Checks the progress texts in three stages: the time left alone, one report's line, and a whole
 * run fed report by report through progress_output. The run is played twice, at a terminal and
 * elsewhere, each time with a fresh ProgressDisplay, and then left within a step to see what
 * progress_close ends.
 */
#include "report/run_progress_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zolv {
namespace {

// The cases touch each range: 89 is the last whole second told in seconds alone, 356 rounds up to
// a full minute, and 3725 drops its 5 s, as 3725 % 3600 / 60 = 2.
TEST(RunProgressLayout, TimeLeftInWordsNoFinerThanTheFigure) {
  const std::pair<double, const char*> cases[] = {
      {-1, ""},
      {3, "under 10 s left"},
      {42.4, "about 42 s left"},
      {89, "about 89 s left"},
      {190, "about 3 min 10 s left"},
      {356, "about 6 min 0 s left"},
      {3725, "about 1 h 2 min left"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(time_left_text(seconds), text) << seconds;
}

TEST(RunProgressLayout, LineNamesTheStepAndTheEnginesState) {
  RunProgress p;
  p.step = RunStep::kEngine;
  p.step_elapsed_s = 12;
  // With no time step and no time left known, the line ends after the elapsed seconds.
  EXPECT_EQ(progress_line(p), "  engine                 12 s");
  p.timestep = 840;
  p.energy_db = -32.44;
  p.seconds_left = 40;
  EXPECT_EQ(progress_line(p),
            "  engine                 12 s  time step 840  energy -32.4 dB (ends at -50 dB)  "
            "about 40 s left");
  // The time step of 840 is still set, but shows in the engine step alone.
  p.step = RunStep::kSphereFarField;
  p.step_elapsed_s = 3;
  p.seconds_left = 70;
  EXPECT_EQ(progress_line(p), "  far field, sphere       3 s  about 70 s left");
}

// One run's reports, each (step, begun, done, run clock): at a terminal all
// of them, each step on one overwritten line; elsewhere the steps' ends and
// an update at most every kProgressLineSeconds.
TEST(RunProgressLayout, TerminalOverwritesOneLineElsewhereWholeLinesNowAndThen) {
  struct ShownReport {
    RunStep step;
    bool begun, done;
    double t;
  };
  // Away from a terminal the model's end at 0.1 s starts the interval: 5.5 is 5.4 s later and goes
  // out, 6.1 is just 0.6 s after that and does not, 11 is 5.5 s on and does.
  const ShownReport run[] = {
      {RunStep::kModel, true, false, 0},         {RunStep::kModel, false, true, 0.1},
      {RunStep::kEngine, true, false, 0.1},      {RunStep::kEngine, false, false, 1.1},
      {RunStep::kEngine, false, false, 2.1},     {RunStep::kEngine, false, false, 5.5},
      {RunStep::kEngine, false, false, 6.1},     {RunStep::kEngine, false, false, 11},
      {RunStep::kEngine, false, true, 11.5},     {RunStep::kCutsFarField, true, false, 11.5},
      {RunStep::kCutsFarField, false, true, 12}, {RunStep::kResults, true, false, 12},
      {RunStep::kResults, false, true, 12.2},
  };
  for (const bool terminal : {true, false}) {
    ProgressDisplay display;
    display.terminal = terminal;
    std::string out;
    int shown = 0;
    double step_start = 0;
    for (const ShownReport& r : run) {
      RunProgress p;
      p.step = r.step;
      p.step_begun = r.begun;
      p.step_done = r.done;
      // progress_line shows the time within the step, so a begun report sets a new zero.
      if (r.begun) step_start = r.t;
      p.elapsed_s = r.t;
      p.step_elapsed_s = r.t - step_start;
      const std::string text = progress_output(&display, p);
      if (text.empty()) continue;
      ++shown;
      if (terminal) {
        EXPECT_EQ(text.front(), '\r');
        EXPECT_NE(text.find("\x1b[K"), std::string::npos);
        EXPECT_EQ(text.back() == '\n', r.done) << text;
      } else {
        EXPECT_EQ(text.find('\r'), std::string::npos);
        EXPECT_EQ(text.find('\x1b'), std::string::npos);
        EXPECT_EQ(text, progress_line(p) + "\n");
      }
      out += text;
    }
    if (terminal) {
      EXPECT_EQ(shown, static_cast<int>(std::size(run)));
    } else {
      // The four ends, and the engine at 5.5 and 11 s.
      EXPECT_EQ(shown, 6) << out;
    }
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), terminal ? 4 : 6) << out;
    EXPECT_EQ(progress_close(&display), "") << "every step ended";
    // A run stopped within a step leaves a terminal's line to be ended.
    RunProgress midway;
    midway.step = RunStep::kEngine;
    midway.elapsed_s = 20;
    midway.step_elapsed_s = 9;
    // The last whole line, at 12.2 s, is more than 5 s old by now, so elsewhere this goes out with
    // its own line end and leaves nothing open.
    progress_output(&display, midway);
    EXPECT_EQ(progress_close(&display), terminal ? "\n" : "");
    // The first close cleared line_open, so a second adds no blank line.
    EXPECT_EQ(progress_close(&display), "");
  }
}

}  // namespace
}  // namespace zolv
