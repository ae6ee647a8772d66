// For the dish's tests: the README dish's horn, the 12 dB exact horn of
// S = 0.1 from WR90 at 10.4 GHz, designed and chosen in the reflector `r`.
#ifndef ZOLV_DISH_CHOSEN_HORN_FIXTURE_H_
#define ZOLV_DISH_CHOSEN_HORN_FIXTURE_H_

#include <gtest/gtest.h>

#include "dish/dish_choice.h"
#include "dish/dish_geometry.h"

namespace zolv {

inline DishReport chosen_horn(const Reflector& r) {
  DishReport report;
  report.reflector = r;
  EXPECT_TRUE(dish_geometry(r, &report.geometry).ok());
  HornOptions horn;
  horn.taper = 12;
  horn.freq = 10.4;
  horn.guide = "WR90";
  EXPECT_TRUE(dish_horn_feeds(horn, {0.1f}, DesignPlan::kExact, &report).ok());
  return report;
}

}  // namespace zolv

#endif  // ZOLV_DISH_CHOSEN_HORN_FIXTURE_H_
