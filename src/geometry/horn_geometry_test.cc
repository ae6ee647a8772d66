#include "geometry/horn_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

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

// Each plane's aperture and flare go to their own axis whichever plane
// designs first, and the two flares meet the guide at the same axial length.
TEST(HornGeometry, TakesEachPlaneFromItsPlaceInTheRecord) {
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
    const HornGeometry g = horn_geometry(setup, horn, 3.5f);
    const bool h_first = c.first == Plane::kH;
    EXPECT_EQ(g.aperture_h, h_first ? horn.d1 : horn.d2) << c.name;
    EXPECT_EQ(g.aperture_e, h_first ? horn.d2 : horn.d1) << c.name;
    EXPECT_EQ(g.alpha_h, h_first ? horn.alpha1 : horn.alpha2) << c.name;
    EXPECT_EQ(g.alpha_e, h_first ? horn.alpha2 : horn.alpha1) << c.name;
    EXPECT_EQ(g.a, 2.286f);
    EXPECT_EQ(g.b, 1.016f);
    EXPECT_EQ(g.guide_length, 3.5f);
    const double alpha_h = g.alpha_h * M_PI / 180;
    const double alpha_e = g.alpha_e * M_PI / 180;
    const double length = g.flare_length;
    EXPECT_NEAR(length, (g.aperture_h - g.a) / (2 * std::tan(alpha_h)), 0.01 * length) << c.name;
    EXPECT_NEAR(length, (g.aperture_e - g.b) / (2 * std::tan(alpha_e)), 0.01 * length) << c.name;
  }
  // The S = 0.2 horn of the example: B 7.052 cm at 19.32 degrees as listed, 8.61 cm long.
  const DesignSetup example = *prepare_design({10, 30, 20, 10, 2.286f, 1.016f});
  EXPECT_NEAR(horn_geometry(example, series_design(example, 2), 0).flare_length, 8.61, 0.005);
}

}  // namespace
}  // namespace zolv
