// The far field of one designed horn of revolution as `zolv pattern` gives
// it: the aperture integral of its design, at a step of the caller's or at
// the one the dish integrates the horn at.
#ifndef ZOLV_ANALYSIS_CIRCULAR_PATTERN_REPORT_H_
#define ZOLV_ANALYSIS_CIRCULAR_PATTERN_REPORT_H_

#include <optional>

#include "analysis/aperture_pattern.h"
#include "analysis/circular_design.h"

namespace zolv {

struct CircularPatternReport {
  CircularDesign design;
  double step_deg = 0.5;
  AperturePattern pattern;  // circular_pattern of the design's aperture
};

// `step_deg` none: the horn's own feed_cut_step.
CircularPatternReport circular_pattern_report(const CircularDesign& design,
                                              std::optional<double> step_deg);

}  // namespace zolv

#endif  // ZOLV_ANALYSIS_CIRCULAR_PATTERN_REPORT_H_
