/*
 * Integrates the aperture first, because the default step is derived from the finished pattern; a
 * step the caller gives is kept as it is.
 */
#include "analysis/circular_pattern_report.h"

#include "analysis/circular_pattern.h"

namespace zolv {

CircularPatternReport circular_pattern_report(const CircularDesign& design,
                                              std::optional<double> step_deg) {
  CircularPatternReport r;
  r.design = design;
  r.pattern = circular_pattern(circular_aperture(design.horn, design.wl_cm));
  r.step_deg = step_deg ? *step_deg : feed_cut_step(r.pattern);
  return r;
}

}  // namespace zolv
