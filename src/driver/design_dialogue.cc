/*
 * Turns u and s pairs of the first plane into horns: each is designed, reported on the console and
 * in the design report, and appended to the horn list if solved. The series of ten also fills the
 * curve from which later requests take their u, so it has to run first.
 */
#include "driver/design_dialogue.h"

#include "design/design_records.h"
#include "design/horn_design.h"

namespace zolv {

Status design_and_report(DesignContext& ctx, float u1, float s1) {
  const HornDesign d = design_horn(ctx.setup, ctx.second_curve, u1, s1);
  // An unsolved pair is reported but adds no line to the horn list.
  if (!d.solved) {
    const Record line = failure_line(s1);
    ZOLV_RETURN_IF_ERROR(ctx.files.WriteDesign(line));
    return ctx.console.Write(line);
  }
  const Record block = design_block(ctx.setup.first, d);
  ZOLV_RETURN_IF_ERROR(ctx.console.Write(block));
  ZOLV_RETURN_IF_ERROR(ctx.files.WriteDesign(block));
  return ctx.files.horn_list().Append(d.horn);
}

Status run_first_series(DesignContext& ctx, FirstPlaneCurve* curve) {
  for (int i = 1; i <= 10; ++i) {
    // Dividing in double and rounding once makes i = 3 the same float as 0.3f.
    const auto s = static_cast<float>(i / 10.0);
    const float u1 = edge_u(*ctx.setup.plane_tables[0], first_series_row(i), ctx.setup.etamp);
    curve->s[static_cast<std::size_t>(i - 1)] = s;
    curve->u[static_cast<std::size_t>(i - 1)] = u1;
    ZOLV_RETURN_IF_ERROR(design_and_report(ctx, u1, s));
  }
  return Status();
}

Status design_more_values(DesignContext& ctx, const FirstPlaneCurve& curve) {
  float s = 0;
  ZOLV_RETURN_IF_ERROR(ctx.console.Ask(phase_error_question(ctx.setup.first), &s));
  return design_and_report(ctx, first_plane_u(curve, s), s);
}

}  // namespace zolv
