#include "verify/time_left.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace zolv {
namespace {

// Raw estimates of a run of `total` seconds, one each 4 s, each the true time
// left times a factor: the figure moves from one to the next by no more than
// the bound and ends near the truth, however the estimates err.
TEST(TimeLeft, FigureStaysSteadyAndConvergesOnTheTruth) {
  struct Case {
    const char* name;
    double total;
    double (*factor)(int k);
    double end_error;  // s, over the last updates
  };
  const Case cases[] = {
      {"exact", 200, [](int) { return 1.0; }, 0.01},
      {"noisy", 200, [](int k) { return k % 2 ? 1.5 : 0.5; }, 12},
      {"one wild estimate", 200, [](int k) { return k == 5 ? 6.0 : 1.0; }, 2},
      // 68 s said while 422 s remain, for a minute, then the decay sets it right.
      {"early decay too fast", 480, [](int k) { return k < 15 ? 68.0 / 422 : 1.0; }, 8},
      {"first estimate 2.6 times high", 300, [](int k) { return k == 0 ? 2.6 : 1.0; }, 3},
      // It follows the estimates: as low as they are at the end.
      {"steadily low", 300, [](int) { return 0.7; }, 8},
  };
  constexpr double kDt = 4;
  for (const Case& c : cases) {
    double shown = -1;
    int k = 0;
    for (double t = kDt; t < c.total; t += kDt, ++k) {
      const double truth = c.total - t;
      const double next = steady_seconds_left(shown, kDt, truth * c.factor(k));
      if (shown >= 0) {
        const double counted = std::max(shown - kDt, 0.0);
        EXPECT_LE(std::abs(next - counted), std::max(0.2 * counted, 2.0) + 1e-9)
            << c.name << " at " << t << " s: " << shown << " then " << next;
      }
      shown = next;
      if (truth <= 5 * kDt) {
        EXPECT_NEAR(shown, truth, c.end_error) << c.name << " at " << t;
      }
    }
  }
}

TEST(TimeLeft, FigureCountsDownBetweenEstimatesAndNeverGoesNegative) {
  EXPECT_DOUBLE_EQ(steady_seconds_left(-1, 4, 30), 30);  // the first is taken as it is
  EXPECT_DOUBLE_EQ(steady_seconds_left(30, 1, -1), 29);  // no estimate: the clock alone
  EXPECT_DOUBLE_EQ(steady_seconds_left(30, 4, 26), 26);  // an estimate that agrees
  EXPECT_DOUBLE_EQ(steady_seconds_left(1, 4, 0), 0);
  // A second moves it a quarter as far as four do.
  EXPECT_NEAR(steady_seconds_left(100, 1, 109) - 99, (steady_seconds_left(100, 4, 106) - 96) / 4,
              1e-9);
}

// The engine's lines of a small run (0.27 M cells, lambda/12 of the WR90
// example, two busy cores): its time step and pulse gave 1476 planned steps;
// it ended at 24 s on its clock, 25 s on the run's.
struct EngineLine {
  double elapsed;
  long step;
  double per_step;
  double energy_db;
};
const EngineLine kSmallRun[] = {
    {4, 291, 1.376e-02, 0},        {8, 585, 1.365e-02, -13.68},   {12, 873, 1.391e-02, -28.61},
    {16, 1179, 1.314e-02, -40.82}, {20, 1416, 1.696e-02, -47.28}, {24, 1698, 1.425e-02, -54.26},
};

TEST(TimeLeft, EngineTimeFromItsSpeedAndDecay) {
  std::deque<EngineProgress> decay;
  for (const EngineLine& l : kSmallRun) {
    const EngineProgress p{l.elapsed, l.step, l.energy_db, l.per_step};
    if (l.energy_db < -3) decay.push_back(p);
    const double left = engine_seconds_left(1476, 0.0139, decay, p, -50, 4);
    if (l.elapsed < 24) {
      EXPECT_NEAR(l.elapsed + left, 24, 0.3 * 24) << l.elapsed;
    }
  }
  // Past the plan, with no decay seen, a tenth of the steps so far once more.
  EXPECT_NEAR(engine_seconds_left(1000, 0.01, {}, {30, 2000, -1, 0.01}, -50, 4), 2 + 2, 1e-9);
}

// The whole run replayed: model, engine, the two transformations. Each figure
// from the engine's first line on lies within 30 % of the truth.
TEST(TimeLeft, RunClockWithinThirtyPercentOfTheRunsTime) {
  struct Case {
    const char* name;
    double engine_estimate;  // before the run, s
    double cuts, sphere;     // real far-field times, s
    double cuts_estimate, sphere_estimate;
  };
  const Case cases[] = {
      {"estimates right", 4.7, 0.7, 4.6, 0.7, 4.6},
      {"engine estimate 5 times low", 4.7 / 5, 0.7, 4.6, 0.7, 4.6},
      {"far field twice as slow", 4.7, 1.4, 9.2, 0.7, 4.6},
  };
  constexpr double kEngineStart = 1;  // the engine's clock starts after the operator
  for (const Case& c : cases) {
    RunPlan plan;
    plan.planned_steps = 1476;
    plan.engine_seconds = c.engine_estimate;
    plan.cuts_seconds = c.cuts_estimate;
    plan.sphere_seconds = c.sphere_estimate;
    RunClock clock(plan);
    const double engine_end = kEngineStart + 24;
    const double total = engine_end + c.cuts + c.sphere;
    std::vector<std::pair<double, double>> shown;  // t, figure
    const auto look = [&](double t) {
      const double left = clock.SecondsLeft(t);
      if (left >= 0) shown.emplace_back(t, left);
    };
    clock.StepStarts(RunStep::kModel, 0);
    clock.StepStarts(RunStep::kEngine, 0.1);
    look(0.5);
    EXPECT_TRUE(shown.empty()) << c.name << ": a figure before any measure";
    double t = 1;
    for (const EngineLine& l : kSmallRun) {
      for (; t < kEngineStart + l.elapsed; t += 1) look(t);
      t = kEngineStart + l.elapsed;
      clock.EngineProgressSaid({l.elapsed, l.step, l.energy_db, l.per_step}, t);
      look(t);
    }
    clock.StepStarts(RunStep::kCutsFarField, engine_end);
    for (t = engine_end; t < engine_end + c.cuts; t += 1) look(t);
    clock.StepStarts(RunStep::kSphereFarField, engine_end + c.cuts);
    for (t = engine_end + c.cuts; t < total; t += 1) look(t);
    ASSERT_FALSE(shown.empty());
    for (const auto& [at, left] : shown) {
      EXPECT_NEAR(at + left, total, 0.3 * total) << c.name << " at " << at << " s";
    }
  }
}

}  // namespace
}  // namespace zolv
