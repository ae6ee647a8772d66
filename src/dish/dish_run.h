// `zolv dish` from its inputs to its report: the dish's geometry, the feeds
// weighed in it (the horns designed for it, or a pattern read from a cut
// file), the one chosen, and the noise of each.
#ifndef ZOLV_DISH_DISH_RUN_H_
#define ZOLV_DISH_DISH_RUN_H_

#include <optional>
#include <string>
#include <vector>

#include "analysis/design_plan.h"
#include "base/env.h"
#include "base/status.h"
#include "design/horn_run.h"
#include "dish/dish_feed.h"

namespace zolv {

struct DishInputs {
  Reflector reflector;
  NoiseInputs noise;
  std::string pattern;            // a cut file as the feed; empty: horns designed for the dish
  std::optional<float> freq_ghz;  // with a pattern, when known
  HornOptions horn;               // else: taper, frequency and guide, or a gain; no angles
  std::vector<float> s_values;    // empty: the first series
  DesignPlan plan = DesignPlan::kExact;
};

// The report of `in`, a file read through `env`; a warning when no feed is
// chosen.
Status dish_report(Env& env, const DishInputs& in, DishReport* report);

}  // namespace zolv

#endif  // ZOLV_DISH_DISH_RUN_H_
