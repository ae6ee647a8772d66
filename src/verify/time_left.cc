#include "verify/time_left.h"

#include <algorithm>

namespace zolv {
namespace {

// The clock time over which the figure may move half the way to a new
// estimate, and a fifth of itself.
constexpr double kSteadyPeriod = 4;
constexpr double kSteadyPull = 0.5;
constexpr double kSteadyStep = 0.2;
constexpr double kSteadyStepFloor = 2;
// Decay below this level: the pulse has passed and the energy falls.
constexpr double kDecayStartDb = -3;
// Fall over the decay window before its rate is trusted.
constexpr double kDecayTrustDb = 6;
// A rate over the last minute: the decay slows as a run goes on.
constexpr double kDecayWindowSeconds = 60;
// A step that has overrun its estimate is taken to need this share of the
// time it has had once more.
constexpr double kOverrunShare = 0.1;
// The far field's estimates assume the machine the engine's estimate does:
// until the cuts have run they are scaled by how fast the engine steps
// against that estimate, then the sphere's by how long the cuts took; by no
// more than this either way.
constexpr double kFarFieldScaleLimit = 10;

}  // namespace

double steady_seconds_left(double shown, double dt, double raw) {
  if (shown < 0) return std::max(raw, 0.0);
  const double counted = std::max(shown - std::max(dt, 0.0), 0.0);
  if (raw < 0) return counted;
  const double share = std::min(std::max(dt, 0.0) / kSteadyPeriod, 1.0);
  const double target = counted + kSteadyPull * share * (raw - counted);
  const double limit = std::max(kSteadyStep * counted, kSteadyStepFloor) * share;
  return std::max(0.0, std::clamp(target, counted - limit, counted + limit));
}

double engine_seconds_left(double planned_steps, double seconds_per_step,
                           const std::deque<EngineProgress>& decay, const EngineProgress& now,
                           double end_db, double interval) {
  const double step = static_cast<double>(now.timestep);
  double decay_left = -1;
  if (!decay.empty()) {
    const EngineProgress& from = decay.front();
    const double fall = from.energy_db - now.energy_db;
    const double steps = step - static_cast<double>(from.timestep);
    if (fall >= kDecayTrustDb && steps > 0) {
      decay_left = std::max(now.energy_db - end_db, 0.0) / (fall / steps);
    }
  }
  const double planned_left = planned_steps - step;
  double left = 0;
  if (decay_left < 0) {
    left = planned_left > 0 ? planned_left : kOverrunShare * step;
  } else if (planned_left <= 0) {
    left = decay_left;
  } else {
    // The window's rate still holds the fall as the pulse leaves, many
    // times the ringing's after it in a long horn: the plan keeps the share
    // of the fall in dB still to come.
    const double done = std::clamp(now.energy_db / end_db, 0.0, 1.0);
    left = done * decay_left + (1 - done) * planned_left;
  }
  return left * seconds_per_step + interval / 2;
}

void RunClock::PlanSteps(double planned_steps) {
  if (planned_steps > 0) plan_.planned_steps = planned_steps;
}

void RunClock::EngineProgressSaid(const EngineProgress& progress, double t) {
  if (engine_said_ && progress.elapsed_s > last_.elapsed_s) {
    interval_ = progress.elapsed_s - last_.elapsed_s;
  }
  if (progress.seconds_per_step > 0) {
    per_step_sum_ += progress.seconds_per_step;
    ++per_step_count_;
  } else if (progress.timestep > 0 && progress.elapsed_s > 0 && per_step_count_ == 0) {
    // An engine that does not say its speed: the mean since its start.
    per_step_sum_ = progress.elapsed_s / static_cast<double>(progress.timestep);
  }
  if (progress.energy_db < kDecayStartDb) decay_.push_back(progress);
  while (decay_.size() > 1 && progress.elapsed_s - decay_.front().elapsed_s > kDecayWindowSeconds) {
    decay_.pop_front();
  }
  const double per_step = per_step_sum_ / std::max(per_step_count_, 1);
  last_ = progress;
  last_at_ = t;
  engine_said_ = per_step > 0;
  engine_left_ = engine_seconds_left(plan_.planned_steps, per_step, decay_, progress,
                                     plan_.end_energy_db, interval_);
}

void RunClock::StepStarts(RunStep step, double t) {
  if (step_ == RunStep::kCutsFarField) cuts_took_ = t - step_start_;
  step_ = step;
  step_start_ = t;
}

double RunClock::RawSecondsLeft(double t) const {
  const double in_step = t - step_start_;
  const auto part = [&](double estimate) {
    return std::max(estimate - in_step, kOverrunShare * in_step);
  };
  const auto scale = [](double measured, double estimated) {
    return std::clamp(measured / estimated, 1 / kFarFieldScaleLimit, kFarFieldScaleLimit);
  };
  double machine = 1;
  const double per_step = per_step_sum_ / std::max(per_step_count_, 1);
  if (per_step > 0 && plan_.engine_seconds > 0 && plan_steps_ > 0) {
    machine = scale(per_step, plan_.engine_seconds / plan_steps_);
  }
  const double cuts = machine * plan_.cuts_seconds;
  const double sphere =
      plan_.sphere_seconds *
      (cuts_took_ >= 0 && plan_.cuts_seconds > 0 ? scale(cuts_took_, plan_.cuts_seconds) : machine);
  switch (step_) {
    case RunStep::kModel:
      return plan_.engine_seconds + cuts + sphere;
    case RunStep::kEngine: {
      const double engine = engine_said_
                                ? std::max(engine_left_ - (t - last_at_), kOverrunShare * interval_)
                                : part(plan_.engine_seconds);
      return engine + cuts + sphere;
    }
    case RunStep::kCutsFarField:
      return part(cuts) + sphere;
    case RunStep::kSphereFarField:
      return part(sphere);
    case RunStep::kResults:
      return 0;
  }
  return 0;
}

double RunClock::SecondsLeft(double t) {
  // Nothing measured yet: the estimate before the run is all there is, and
  // it may be off several times.
  if (!engine_said_ && step_ <= RunStep::kEngine) return -1;
  const double raw = RawSecondsLeft(t);
  if (shown_ < 0 || shown_step_ != step_) {
    // A step's first figure is its own estimate: how long the last step took
    // has just corrected it.
    shown_ = std::max(raw, 0.0);
  } else {
    // Within a step the figure only falls: an estimate that has grown slows
    // the countdown by the ratio of the two instead of raising it.
    const double dt = std::max(t - shown_at_, 0.0);
    const double next = steady_seconds_left(shown_, dt, raw);
    const double top = std::max(raw, shown_);
    const double fall = top > 0 ? dt * shown_ / top : 0.0;
    shown_ = std::max(std::min(next, shown_ - fall), 0.0);
  }
  shown_at_ = t;
  shown_step_ = step_;
  return shown_;
}

}  // namespace zolv
