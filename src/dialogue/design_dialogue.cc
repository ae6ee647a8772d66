/*
 * A horn from the series and one typed by the user both go through design_and_report. A design
 * that fails is reported as a line and still returns ok, so only input or output errors stop the
 * series. run_first_series must come first, since it fills the curve that design_more_values
 * reads.
 */
#include "dialogue/design_dialogue.h"

#include <optional>

#include "design/horn_design.h"
#include "dialogue/design_records.h"

namespace zolv {

Status design_and_report(DesignContext& ctx, std::optional<float> u1, float s1) {
  std::optional<HornDesign> d;
  if (u1 && ctx.second_curve) d = design_horn(ctx.setup, *ctx.second_curve, *u1, s1);
  if (!d) {
    const Record line = failure_line(s1);
    ZOLV_RETURN_IF_ERROR(ctx.files.WriteDesign(line));
    return ctx.console.Write(line);
  }
  const Record block = design_block(ctx.setup.first, *d);
  ZOLV_RETURN_IF_ERROR(ctx.console.Write(block));
  ZOLV_RETURN_IF_ERROR(ctx.files.WriteDesign(block));
  // Appended last, so a horn whose block could not be written is not listed.
  return ctx.files.horn_list().Append(d->horn);
}

Status run_first_series(DesignContext& ctx, std::optional<FirstPlaneCurve>* curve) {
  *curve = build_first_plane_curve(ctx.setup);
  for (int i = 1; i <= kFirstSeriesPoints; ++i) {
    ZOLV_RETURN_IF_ERROR(design_and_report(ctx, first_series_u(ctx.setup, i), first_series_s(i)));
  }
  return Status();
}

Status design_more_values(DesignContext& ctx, const std::optional<FirstPlaneCurve>& curve) {
  float s = 0;
  ZOLV_RETURN_IF_ERROR(ctx.console.Ask(phase_error_question(ctx.setup.first), &s));
  return design_and_report(ctx, curve ? first_plane_u(*curve, s) : std::nullopt, s);
}

}  // namespace zolv
