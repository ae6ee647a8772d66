#include "verify/horn_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "design/horn_design.h"

namespace zolv {
namespace {

HornRecord series_design(const DesignSetup& setup, int series) {
  const std::optional<SecondPlaneCurve> curve = build_second_plane_curve(setup);
  const std::optional<float> u1 = first_series_u(setup, series);
  std::optional<HornDesign> d;
  if (curve && u1) d = design_horn(setup, *curve, *u1, first_series_s(series));
  EXPECT_TRUE(d);
  return d ? d->horn : HornRecord{};
}

// Each plane's aperture goes to its own axis whichever plane designs first,
// and the two flares meet the guide at the same axial length.
TEST(HornCheck, ShapeTakesEachPlaneFromItsPlaceInTheRecord) {
  struct Case {
    const char* name;
    DesignInputs in;
    Plane first;
  };
  const Case cases[] = {
      {"E first (WR90 example)", {10, 30, 20, 10, 2.286f, 1.016f}, Plane::kE},
      {"H first", {10, 15, 30, 10, 2.286f, 1.016f}, Plane::kH},
  };
  for (const Case& c : cases) {
    const DesignSetup setup = *prepare_design(c.in);
    ASSERT_EQ(setup.first, c.first) << c.name;
    const HornRecord horn = series_design(setup, 2);
    const HornShape s = horn_shape(setup, horn);
    const bool h_first = c.first == Plane::kH;
    EXPECT_NEAR(s.A, 10 * (h_first ? horn.d1 : horn.d2), 1e-4) << c.name;
    EXPECT_NEAR(s.B, 10 * (h_first ? horn.d2 : horn.d1), 1e-4) << c.name;
    EXPECT_NEAR(s.a, 22.86, 1e-4);
    const double alpha_h = (h_first ? horn.alpha1 : horn.alpha2) * M_PI / 180;
    const double alpha_e = (h_first ? horn.alpha2 : horn.alpha1) * M_PI / 180;
    EXPECT_NEAR(s.length, (s.A - s.a) / (2 * std::tan(alpha_h)), 0.01 * s.length) << c.name;
    EXPECT_NEAR(s.length, (s.B - s.b) / (2 * std::tan(alpha_e)), 0.01 * s.length) << c.name;
  }
  // The S = 0.2 horn of the example: B 7.052 cm at 19.32 degrees as listed, 86.1 mm long.
  const DesignSetup example = *prepare_design({10, 30, 20, 10, 2.286f, 1.016f});
  EXPECT_NEAR(horn_shape(example, series_design(example, 2)).length, 86.1, 0.05);
}

TEST(HornCheck, LevelsBetweenCutSamples) {
  const std::vector<double> deg = {0, 0.5, 1.0}, db = {0, -1, -3};
  EXPECT_DOUBLE_EQ(level_at(deg, db, 0.25), -0.5);
  EXPECT_DOUBLE_EQ(level_at(deg, db, 1.0), -3);
  EXPECT_TRUE(std::isnan(level_at(deg, db, 1.5)));
}

}  // namespace
}  // namespace zolv
