#include "analysis/pattern_report.h"

#include "design/horn_line.h"

namespace zolv {

PatternReport pattern_report(const ChosenDesign& chosen, std::optional<float> step) {
  PatternReport r;
  r.chosen = chosen;
  const HornRun& run = chosen.run;
  // The horn as the dialogue's analysis reads it back from the horn list.
  r.horn = stored_horn(chosen.design.horn);
  r.integral =
      aperture_pattern(aperture_horn(plane_values(run.setup, r.horn, Plane::kH),
                                     plane_values(run.setup, r.horn, Plane::kE), run.setup.wl));
  r.step = step ? *step : static_cast<float>(feed_cut_step(r.integral));
  r.pattern = radiation_pattern(run.setup, r.horn, r.step);
  if (!run.gain_dbi) r.gaps = level_gaps(r.integral, run.setup, r.horn, run.in.thd, run.in.ted);
  return r;
}

}  // namespace zolv
