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

// Two real runs of the WR90 example's S = 0.2 horn on two busy cores: the
// engine's progress lines, its planned steps (its own time step and pulse,
// 2.5 transits), when its clock started and ended on the run's, and the far
// field's two transformations, estimated and as they took.
struct EngineLine {
  double elapsed;
  long step;
  double per_step;
  double energy_db;
};
struct RealRun {
  const char* name;
  std::vector<EngineLine> lines;
  double planned_steps;
  double engine_start, engine_end;
  double cuts_estimate, sphere_estimate;
  double cuts, sphere;
};
const RealRun kRealRuns[] = {
    {"lambda/12, 0.27 M cells",
     {{4, 300, 1.346e-02, 0},
      {8, 630, 1.224e-02, -17.42},
      {12, 972, 1.177e-02, -33.04},
      {16, 1308, 1.194e-02, -44.58},
      {20, 1629, 1.246e-02, -53.12}},
     1121,
     2.1,
     22.2,
     0.66,
     4.46,
     0.6,
     3.8},
    {"lambda/16, 0.45 M cells",
     {{4, 184, 2.177e-02, 0},
      {8, 412, 1.771e-02, 0},
      {12, 624, 1.907e-02, -15.65},
      {16, 816, 2.095e-02, -31.34},
      {20, 1032, 1.863e-02, -51.65}},
     1145,
     3.2,
     23.3,
     0.90,
     6.36,
     1.0,
     5.2},
    // The map's longest horn (20 dB at 30/20 deg, S = 0.1, 98 cm long), one
    // line in six of its log: the engine set up for 86 s, the energy stayed
    // until the pulse had crossed the horn, then fell ever slower. Its plan
    // with the ringing of long horns; the far-field estimates as they took.
    {"lambda/30, 9.72 M cells, quarter",
     {{86, 48, 9.064e-02, 0},          {117, 390, 9.064e-02, 0},
      {149, 780, 8.205e-02, -0.3},     {180, 1122, 9.064e-02, -0.4},
      {212, 1506, 8.333e-02, -0.4},    {243, 1875, 8.401e-02, -0.4},
      {274, 2274, 7.769e-02, -0.4},    {306, 2634, 8.889e-02, -0.5},
      {338, 3030, 8.081e-02, -18.3},   {368, 3360, 9.091e-02, -19.5},
      {401, 3768, 8.088e-02, -21.4},   {432, 4110, 9.064e-02, -23.3},
      {464, 4512, 7.960e-02, -24.1},   {496, 4866, 9.040e-02, -25.5},
      {528, 5244, 8.466e-02, -27.0},   {561, 5574, 1.000e-01, -27.8},
      {594, 5950, 8.777e-02, -28.9},   {625, 6270, 9.688e-02, -30.3},
      {657, 6654, 8.333e-02, -32.0},   {689, 7008, 9.040e-02, -34.2},
      {721, 7380, 8.602e-02, -37.6},   {753, 7722, 9.357e-02, -38.7},
      {786, 8112, 8.462e-02, -40.0},   {817, 8466, 8.757e-02, -40.9},
      {849, 8862, 8.081e-02, -41.4},   {880, 9200, 9.172e-02, -42.1},
      {912, 9570, 8.649e-02, -43.5},   {944, 9864, 1.088e-01, -44.9},
      {975, 10212, 8.908e-02, -46.2},  {1007, 10530, 1.006e-01, -47.3},
      {1039, 10890, 8.889e-02, -48.3}, {1071, 11220, 9.697e-02, -49.2},
      {1087, 11460, 6.667e-02, -50.0}},
     11804,
     0.5,
     1087.5,
     10,
     85,
     10,
     85},
    // The S = 0.5 horn on two threads of a machine shared with compilers
    // (load 8 to 12): the energy falls 22 dB as the pulse leaves, then a
    // tenth as fast; the engine set up for 12 s.
    {"lambda/30, 6.17 M cells, quarter",
     {{4, 168, 2.452e-02, 0},        {8, 336, 2.443e-02, 0},        {12, 510, 2.387e-02, 0},
      {16, 664, 2.602e-02, 0},       {20, 816, 2.745e-02, 0},       {24, 976, 2.519e-02, -0.2},
      {28, 1128, 2.642e-02, -0.2},   {32, 1292, 2.508e-02, -0.2},   {36, 1462, 2.362e-02, -0.1},
      {40, 1632, 2.409e-02, -0.1},   {44, 1792, 2.539e-02, -0.2},   {49, 1928, 3.024e-02, -1.3},
      {53, 2096, 2.481e-02, -7.4},   {57, 2216, 3.474e-02, -16.4},  {61, 2376, 2.531e-02, -22.4},
      {65, 2550, 2.369e-02, -22.7},  {69, 2720, 2.445e-02, -23.9},  {73, 2888, 2.484e-02, -24.7},
      {78, 3048, 2.602e-02, -25.3},  {82, 3196, 2.783e-02, -26.7},  {86, 3344, 2.716e-02, -28.9},
      {90, 3488, 2.874e-02, -30.4},  {94, 3648, 2.533e-02, -31.4},  {98, 3800, 2.679e-02, -32.3},
      {102, 3960, 2.555e-02, -33.6}, {106, 4128, 2.397e-02, -35.1}, {110, 4296, 2.478e-02, -37.0},
      {114, 4448, 2.647e-02, -40.6}, {118, 4608, 2.549e-02, -46.1}, {122, 4776, 2.490e-02, -48.3},
      {127, 4936, 2.581e-02, -49.1}, {131, 5096, 2.520e-02, -50.3}},
     5549,
     12,
     144.1,
     8.37,
     28.44,
     4.7,
     16.3},
};

TEST(TimeLeft, EngineTimeFromItsSpeedAndDecay) {
  for (const RealRun& run : kRealRuns) {
    std::deque<EngineProgress> decay;
    const double end = run.lines.back().elapsed;
    for (const EngineLine& l : run.lines) {
      const EngineProgress p{l.elapsed, l.step, l.energy_db, l.per_step};
      if (l.energy_db < -3) decay.push_back(p);
      const double left = engine_seconds_left(run.planned_steps, l.per_step, decay, p, -50, 4);
      // The first line's speed still holds the engine's start, and the plan
      // is all there is: 40 %; then 30 %.
      const double within = &l == &run.lines.front() ? 0.4 : 0.3;
      if (l.elapsed < end) {
        EXPECT_NEAR(l.elapsed + left, end, within * end) << run.name << " at " << l.elapsed;
      }
    }
  }
  // Past the plan, with no decay seen, a tenth of the steps so far once more.
  EXPECT_NEAR(engine_seconds_left(1000, 0.01, {}, {30, 2000, -1, 0.01}, -50, 4), 2 + 2, 1e-9);
}

// The whole run replayed: model, engine, the two transformations, with the
// estimates as made and as they might err; the figure looked at each second
// and at each progress line.
struct ReplayCase {
  const char* name;
  // The estimates' share of the real times: a machine slower or faster than
  // the one they assume errs in the engine and the far field alike.
  double estimate_share;
  double far_field_slower;  // than the real runs' transformations, the estimates kept
};
const ReplayCase kReplayCases[] = {
    {"as measured", 1, 1},
    {"a machine 5 times slower than estimated", 0.2, 1},
    {"a machine 2.6 times faster than estimated", 2.6, 1},
    {"far field twice as slow", 1, 2},
};
struct Shown {
  double t;
  double left;
  RunStep step;
};
struct Replay {
  double total = 0;
  std::vector<Shown> shown;
};
Replay replay(const RealRun& run, const ReplayCase& c) {
  RunPlan plan;
  plan.planned_steps = run.planned_steps;
  // The engine's estimate is of the planned steps, at the speed it ran.
  const double per_step =
      (run.engine_end - run.engine_start) / static_cast<double>(run.lines.back().step);
  plan.engine_seconds = c.estimate_share * run.planned_steps * per_step;
  plan.cuts_seconds = c.estimate_share * run.cuts_estimate;
  plan.sphere_seconds = c.estimate_share * run.sphere_estimate;
  RunClock clock(plan);
  const double cuts = c.far_field_slower * run.cuts;
  Replay r;
  r.total = run.engine_end + cuts + c.far_field_slower * run.sphere;
  RunStep step = RunStep::kModel;
  const auto starts = [&](RunStep s, double t) {
    clock.StepStarts(s, t);
    step = s;
  };
  const auto look = [&](double t) {
    const double left = clock.SecondsLeft(t);
    if (left >= 0) r.shown.push_back({t, left, step});
  };
  starts(RunStep::kModel, 0);
  starts(RunStep::kEngine, 0.1);
  look(0.5);
  double t = 1;
  for (const EngineLine& l : run.lines) {
    for (; t < run.engine_start + l.elapsed; t += 1) look(t);
    t = run.engine_start + l.elapsed;
    clock.EngineProgressSaid({l.elapsed, l.step, l.energy_db, l.per_step}, t);
    look(t);
  }
  for (; t < run.engine_end; t += 1) look(t);
  starts(RunStep::kCutsFarField, run.engine_end);
  for (t = run.engine_end; t < run.engine_end + cuts; t += 1) look(t);
  starts(RunStep::kSphereFarField, run.engine_end + cuts);
  for (t = run.engine_end + cuts; t < r.total; t += 1) look(t);
  return r;
}

// Each figure from the engine's first line on lies within 30 % of the truth,
// and none before it.
TEST(TimeLeft, RunClockWithinThirtyPercentOfTheRunsTime) {
  for (const RealRun& run : kRealRuns) {
    for (const ReplayCase& c : kReplayCases) {
      const Replay r = replay(run, c);
      ASSERT_FALSE(r.shown.empty());
      EXPECT_GT(r.shown.front().t, run.engine_start + run.lines.front().elapsed - 1e-9)
          << c.name << ": a figure before any measure";
      double previous_t = -1, previous = 0;
      RunStep previous_step = RunStep::kModel;
      for (const Shown& s : r.shown) {
        EXPECT_NEAR(s.t + s.left, r.total, 0.3 * r.total)
            << run.name << ", " << c.name << " at " << s.t;
        if (previous_t >= 0 && s.step == previous_step) {
          // Steady within a step: from one figure to the next, no more than a
          // fifth (2 s at least) off the countdown.
          const double counted = std::max(previous - (s.t - previous_t), 0.0);
          EXPECT_LE(std::abs(s.left - counted), std::max(0.2 * counted, 2.0) + 1e-9)
              << run.name << ", " << c.name << " at " << s.t;
        }
        previous_t = s.t;
        previous = s.left;
        previous_step = s.step;
      }
    }
  }
}

// Once the cuts have run, the sphere's first figure holds how long they took,
// however slow: within 30 % and 2 s of the time the run still takes (the
// figure used to stay at what was left of the cuts' estimate).
TEST(TimeLeft, SphereStartsFromHowLongTheCutsTook) {
  for (const RealRun& run : kRealRuns) {
    for (const ReplayCase& c : kReplayCases) {
      const Replay r = replay(run, c);
      for (std::size_t k = 1; k < r.shown.size(); ++k) {
        const Shown& s = r.shown[k];
        if (s.step != RunStep::kSphereFarField || r.shown[k - 1].step == s.step) continue;
        const double truth = r.total - s.t;
        EXPECT_NEAR(s.left, truth, 0.3 * truth + 2) << run.name << ", " << c.name << " at " << s.t;
      }
    }
  }
}

// Within a step the figure never goes up: an estimate that proves short slows
// the countdown rather than raising it.
TEST(TimeLeft, FigureFallsWithinEachStep) {
  for (const RealRun& run : kRealRuns) {
    for (const ReplayCase& c : kReplayCases) {
      const Replay r = replay(run, c);
      for (std::size_t k = 1; k < r.shown.size(); ++k) {
        const Shown& a = r.shown[k - 1];
        const Shown& b = r.shown[k];
        if (a.step != b.step) continue;
        EXPECT_LE(b.left, a.left + 1e-9) << run.name << ", " << c.name << " at " << b.t;
      }
    }
  }
}

}  // namespace
}  // namespace zolv
