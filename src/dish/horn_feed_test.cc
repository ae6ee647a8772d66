#include "dish/horn_feed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "analysis/horn_analysis.h"
#include "dish/dish_efficiency.h"
#include "tables/pattern_tables.h"

namespace zolv {
namespace {

constexpr double kDeg = std::numbers::pi / 180;

// An X-band horn: A = 4 wl, B = 3 wl at 3 cm, S 0.1 in both planes; the
// tables end at u = 3.8, so at asin(3.8 / 4) = 71.8 degrees in the H plane.
HornFeed x_band() {
  HornFeed f;
  f.h = {0.1f, 12, 20, 60};
  f.e = {0.1f, 9, 15, 45};
  f.wl = 3;
  f.gain_dbi = 20;
  f.centre_h_cm = 2;
  f.centre_e_cm = 4;
  return f;
}

TEST(HornFeed, NoNumberBeyondTheTablesOrWithoutAPhaseCentre) {
  std::string why;
  EXPECT_NEAR(horn_reach(x_band()), std::asin(3.8 / 4), 1e-4);
  EXPECT_FALSE(horn_profile(x_band(), 72 * kDeg, &why));
  EXPECT_NE(why.find("beyond the pattern tables' reach"), std::string::npos) << why;
  HornFeed no_centre = x_band();
  no_centre.centre_e_cm.reset();
  EXPECT_FALSE(horn_profile(no_centre, 20 * kDeg, &why));
  EXPECT_NE(why.find("no phase centre in the E plane"), std::string::npos) << why;
}

// The profile's principal planes are the analysis's levels; the phase of each plane is the
// spherical wave about its phase centre, undone by moving the feed by about their mean.
TEST(HornFeed, PrincipalPlanesAndPhase) {
  std::string why;
  const std::optional<FeedProfile> p = horn_profile(x_band(), 30 * kDeg, &why);
  ASSERT_TRUE(p) << why;
  const EdgeLevels levels = edge_levels(*p, 30 * kDeg);
  const AngleResult h = further_angle(h_plane_pattern(), 0.1f, 12, 3, 0, 30);
  const AngleResult e = further_angle(e_plane_pattern(), 0.1f, 9, 3, 0, 30);
  // Against the axis, which the tables' parabolas put a little below 1.
  const AngleResult h0 = further_angle(h_plane_pattern(), 0.1f, 12, 3, 0, 0);
  const AngleResult e0 = further_angle(e_plane_pattern(), 0.1f, 9, 3, 0, 0);
  EXPECT_NEAR(*levels.h_db, *h.er - *h0.er, 1e-3);
  EXPECT_NEAR(*levels.e_db, *e.er - *e0.er, 1e-3);
  const std::optional<double> kd = best_displacement(*p, 30 * kDeg, 2 * std::numbers::pi / 3 * 30);
  ASSERT_TRUE(kd);
  const double d_cm = *kd / (2 * std::numbers::pi / 3);
  EXPECT_GT(d_cm, 2);
  EXPECT_LT(d_cm, 4);
  EXPECT_GT(dish_efficiency(*p, 30 * kDeg, *kd)->phase, 0.999);
}

}  // namespace
}  // namespace zolv
