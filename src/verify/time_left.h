// The time-left figure shown during a full-wave run. Before the engine has
// reported, only the rough estimates of engine_progress.h exist; from its
// first progress line on, its measured time per step times the planned steps
// (the engine's own time step and pulse length in place of the model's), and
// once the energy decays, the decay rate, refine the engine's share; the far
// field's two transformations are estimated from their sizes, scaled by the
// engine's measured speed against its estimate, and the sphere's then by how
// long the cuts took. The figure counts down with the clock and moves towards
// each new estimate by at most a bounded step, so one odd estimate cannot make
// it swing; within a step it never rises.
#ifndef ZOLV_VERIFY_TIME_LEFT_H_
#define ZOLV_VERIFY_TIME_LEFT_H_

#include <deque>

#include "verify/engine_progress.h"

namespace zolv {

// The steps of a run, in order.
enum class RunStep { kModel, kEngine, kCutsFarField, kSphereFarField, kResults };

// What the estimate starts from, fixed before the run.
struct RunPlan {
  double planned_steps = 0;   // planned_timesteps of the model
  double engine_seconds = 0;  // estimated_engine_seconds, of those steps
  double cuts_seconds = 0;    // estimated_far_field_seconds of each transformation
  double sphere_seconds = 0;
  double end_energy_db = -50;
};

// `shown` (negative: none yet) counted down over `dt` seconds, then moved
// towards `raw`: half the way per 4 s of clock, and by at most a fifth of
// the counted-down figure (at least 2 s) per 4 s. Never negative.
double steady_seconds_left(double shown, double dt, double raw);

// Seconds the engine still needs after the progress line `now`: the planned
// steps left, blended with those the decay rate over `decay` (the lines since
// the energy began to fall, oldest first) gives as the energy nears
// `end_db`, at `seconds_per_step`; plus half the engine's `interval`, as it
// tests its end only at each progress line.
double engine_seconds_left(double planned_steps, double seconds_per_step,
                           const std::deque<EngineProgress>& decay, const EngineProgress& now,
                           double end_db, double interval);

// The figure of one run, fed as it goes. Times are seconds on the run's clock.
class RunClock {
 public:
  explicit RunClock(const RunPlan& plan) : plan_(plan), plan_steps_(plan.planned_steps) {}

  // The planned steps again, from the engine's own figures (planned_timesteps
  // with its EngineSetup).
  void PlanSteps(double planned_steps);
  // A progress line of the engine, read at `t`.
  void EngineProgressSaid(const EngineProgress& progress, double t);
  // `step` starts at `t`; the previous one has ended.
  void StepStarts(RunStep step, double t);

  // The steady figure at `t`; negative while unknown (before the engine's
  // first progress line).
  double SecondsLeft(double t);

 private:
  double RawSecondsLeft(double t) const;

  RunPlan plan_;
  double plan_steps_;  // the steps engine_seconds was estimated for
  RunStep step_ = RunStep::kModel;
  double step_start_ = 0;
  double cuts_took_ = -1;
  // The engine's progress so far.
  bool engine_said_ = false;
  EngineProgress last_;
  double last_at_ = 0;      // when `last_` was read
  double engine_left_ = 0;  // after `last_`
  double per_step_sum_ = 0;
  int per_step_count_ = 0;
  double interval_ = kEngineTestSeconds;
  std::deque<EngineProgress> decay_;
  // The figure as last shown.
  double shown_ = -1;
  double shown_at_ = 0;
  RunStep shown_step_ = RunStep::kModel;
};

}  // namespace zolv

#endif  // ZOLV_VERIFY_TIME_LEFT_H_
