/*
 * Turns a run, an S and a plan into one solved design: plan_design picks the solver and keeps the
 * reason for a miss, and choose_design makes that an error or adds the verdict and flags.
 */
#include "analysis/chosen_design.h"

#include "base/shortest_text.h"

namespace zolv {

PlannedDesign plan_design(const HornRun& run, float s, DesignPlan plan) {
  PlannedDesign out;
  out.plan = run.gain_dbi ? DesignPlan::kOptimumGain : plan;
  out.s = s;
  if (out.plan == DesignPlan::kOptimumGain) {
    out.design = gain_design(run);
    out.unsolved = gain_miss_text(run);
    if (out.design) out.s = out.design->horn.s1;
  } else if (out.plan == DesignPlan::kExact) {
    const ExactDesign exact = exact_design(run.setup, s);
    out.design = exact.design;
    out.unsolved = exact_miss_text(run.setup, exact);
    out.exact_miss = exact.miss;
  } else {
    // `unsolved` stays empty on this branch, so choose_design must find the reason itself.
    out.design = design_for_s(run, s);
  }
  return out;
}

Status choose_design(const HornRun& run, float s, DesignPlan plan, ChosenDesign* chosen,
                     HornVerdict* verdict) {
  const PlannedDesign planned = plan_design(run, s, plan);
  if (!planned.design) {
    switch (planned.plan) {
      case DesignPlan::kOptimumGain:
        return Status::Error(planned.unsolved);
      case DesignPlan::kExact:
        return Status::Error("no exact horn for S = " + shortest_text(s) + ": " + planned.unsolved);
      case DesignPlan::kModifiedAngle:
        break;
    }
    // Solves again only for the Status; the design put in `none` is dropped.
    HornDesign none;
    return design_of_s(run, s, &none);
  }
  chosen->run = run;
  chosen->s = planned.s;
  chosen->plan = planned.plan;
  chosen->design = *planned.design;
  *verdict = horn_verdict(run.setup, chosen->design);
  // A failed verdict still returns an OK Status, with default flags, so callers must check both.
  chosen->flags =
      verdict->ok() ? design_flags(run.setup, chosen->design, chosen->plan) : DesignFlags();
  return Status();
}

}  // namespace zolv
