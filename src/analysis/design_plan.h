// How the apertures of a run's designs are found: the dialogue's modified
// angles, solved for the taper at the design angles (exact_design), or the
// optimum-gain horn of a gain run (one design, no taper asked).
#ifndef ZOLV_ANALYSIS_DESIGN_PLAN_H_
#define ZOLV_ANALYSIS_DESIGN_PLAN_H_

namespace zolv {

enum class DesignPlan { kModifiedAngle, kExact, kOptimumGain };

}  // namespace zolv

#endif  // ZOLV_ANALYSIS_DESIGN_PLAN_H_
