/*
 * Fills the dish report in order: geometry first, then the feeds from a pattern or designed horns,
 * then each row's noise.
 */
#include "dish/dish_run.h"

#include "dish/dish_choice.h"
#include "dish/pattern_feed.h"

namespace zolv {

Status dish_report(Env& env, const DishInputs& in, DishReport* report) {
  report->reflector = in.reflector;
  report->noise = in.noise;
  ZOLV_RETURN_IF_ERROR(dish_geometry(report->reflector, &report->geometry));
  if (!in.pattern.empty()) {
    ZOLV_RETURN_IF_ERROR(pattern_dish_feed(env, in.pattern, in.freq_ghz, report));
  } else {
    ZOLV_RETURN_IF_ERROR(dish_horn_feeds(in.horn, in.s_values, in.plan, report));
  }
  for (DishRow& row : report->rows) add_noise(report->noise, &row.result);
  // Having no chosen feed is a warning, not a failure, so the rows and their reasons still reach
  // the caller.
  if (!report->chosen) {
    report->warnings.push_back("no feed chosen: every design has a reason against it");
  }
  return Status();
}

}  // namespace zolv
