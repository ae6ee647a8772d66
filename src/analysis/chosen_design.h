// One design of one S of a run, as every command of one design takes it
// (pattern, band, drawing, model, verify, a dish's chosen feed), and the one
// choice between the plans that make a design: a gain run's optimum-gain
// horn, the apertures solved for the taper at the design angles, or the
// series or further S of the dialogue.
#ifndef ZOLV_ANALYSIS_CHOSEN_DESIGN_H_
#define ZOLV_ANALYSIS_CHOSEN_DESIGN_H_

#include <optional>
#include <string>

#include "analysis/design_flags.h"
#include "analysis/design_plan.h"
#include "analysis/exact_design.h"
#include "base/status.h"
#include "design/horn_design.h"
#include "design/horn_run.h"
#include "design/horn_verdict.h"

namespace zolv {

struct ChosenDesign {
  HornRun run;  // the inputs, the frequency and the plane order
  float s = 0;  // first-plane S; a gain run's own
  DesignPlan plan = DesignPlan::kModifiedAngle;
  HornDesign design;  // solved
  DesignFlags flags;  // the design's, when it is a horn
};

// The design of `s` by `plan` (kExact or kModifiedAngle; a gain run's is
// kOptimumGain whatever is asked, and its S its horn's).
struct PlannedDesign {
  DesignPlan plan = DesignPlan::kModifiedAngle;
  float s = 0;
  std::optional<HornDesign> design;         // none: no solution
  std::string unsolved;                     // why there is none, when that is known
  ExactMiss exact_miss = ExactMiss::kNone;  // why the exact plan has none
};
PlannedDesign plan_design(const HornRun& run, float s, DesignPlan plan);

// The design of `s` by `plan` with its verdict, and its flags when it is a
// horn. A failure says why the plan has no design.
Status choose_design(const HornRun& run, float s, DesignPlan plan, ChosenDesign* chosen,
                     HornVerdict* verdict);

}  // namespace zolv

#endif  // ZOLV_ANALYSIS_CHOSEN_DESIGN_H_
