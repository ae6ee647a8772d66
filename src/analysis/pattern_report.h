// What `zolv pattern` computes of one design: the tables' pattern of both
// planes at a step, and the radiation integral of the horn's aperture with
// where its level strays from the tables' at a design angle.
#ifndef ZOLV_ANALYSIS_PATTERN_REPORT_H_
#define ZOLV_ANALYSIS_PATTERN_REPORT_H_

#include <optional>
#include <vector>

#include "analysis/aperture_pattern.h"
#include "analysis/chosen_design.h"
#include "analysis/radiation_pattern.h"

namespace zolv {

struct PatternReport {
  ChosenDesign chosen;
  float step = 0;   // degrees
  HornRecord horn;  // as the analysis takes it
  RadiationPattern pattern;
  AperturePattern integral;
  std::vector<LevelGap> gaps;  // none for a gain run, which has no design angles
};

// The report of `chosen` at `step` degrees; none: the step at which the dish
// integrates the horn (feed_cut_step).
PatternReport pattern_report(const ChosenDesign& chosen, std::optional<float> step);

}  // namespace zolv

#endif  // ZOLV_ANALYSIS_PATTERN_REPORT_H_
