// The design steps that talk to the user and the files: one horn designed
// and reported (console, design report, horn list), the first series of ten,
// and a further horn for an S typed by the user.
#ifndef ZOLV_DIALOGUE_DESIGN_DIALOGUE_H_
#define ZOLV_DIALOGUE_DESIGN_DIALOGUE_H_

#include <optional>

#include "base/status.h"
#include "design/design_setup.h"
#include "dialogue/console.h"
#include "dialogue/run_files.h"

namespace zolv {

struct DesignContext {
  const DesignSetup& setup;
  const std::optional<SecondPlaneCurve>& second_curve;  // none: no design can succeed
  Console& console;
  RunFiles& files;
};

// Designs the horn for (u1, s1) and reports it: on success the design block
// to the console and the design report, then its horn-list line; on failure
// the failure line to the design report, then the console.
Status design_and_report(DesignContext& ctx, std::optional<float> u1, float s1);

// S = 0.1 to 1.0: fills `curve` and designs each point at once.
Status run_first_series(DesignContext& ctx, std::optional<FirstPlaneCurve>* curve);

// Asks S of the first plane and designs it.
Status design_more_values(DesignContext& ctx, const std::optional<FirstPlaneCurve>& curve);

}  // namespace zolv

#endif  // ZOLV_DIALOGUE_DESIGN_DIALOGUE_H_
