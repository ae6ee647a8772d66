/*
 * Designs horns, takes their patterns on a half-degree grid, and compares each level with
 * further_angle called for the same plane and angle. A case goes from inputs to setup, curve and
 * first u, then to a horn that is read back with stored_horn before its pattern is computed. A
 * separate test checks the widest angle, where a grid must end.
 */
#include "analysis/radiation_pattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "analysis/horn_analysis.h"
#include "design/horn_design.h"
#include "design/horn_line.h"

namespace zolv {
namespace {

struct PatternCase {
  const char* name;
  DesignInputs in;
  int series;  // S = series / 10 of the first series
};

// Its name, where a case is printed (the test list, a failure).
void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }

class RadiationPatternTest : public ::testing::TestWithParam<PatternCase> {};

// Each level is the analysis' Er for the horn as listed, at that very angle;
// at the design angles it is the wanted edge taper.
TEST_P(RadiationPatternTest, LevelsAreTheAnalysisErAndMeetTheTaperAtTheDesignAngles) {
  const PatternCase& c = GetParam();
  const DesignSetup setup = *prepare_design(c.in);
  const std::optional<SecondPlaneCurve> curve = build_second_plane_curve(setup);
  const std::optional<float> u1 = first_series_u(setup, c.series);
  ASSERT_TRUE(curve && u1);
  const std::optional<HornDesign> design =
      design_horn(setup, *curve, *u1, first_series_s(c.series));
  ASSERT_TRUE(design);
  const HornRecord horn = stored_horn(design->horn);
  const RadiationPattern pattern = radiation_pattern(setup, horn, 0.5f);

  // The record numbers its values by design order, not by plane: s1 and d1 belong to the first
  // plane, s2 and d2 to the second. With E first, the H plane therefore takes s2 and d2.
  const bool h_first = setup.first == Plane::kH;
  // Holds references into pattern, which must outlive the array below.
  struct Expect {
    const PlanePattern& plane;
    const PatternTable& table;
    float s, side, design_angle;
  };
  const Expect planes[] = {
      {pattern.h, h_plane_pattern(), h_first ? horn.s1 : horn.s2, h_first ? horn.d1 : horn.d2,
       c.in.thd},
      {pattern.e, e_plane_pattern(), h_first ? horn.s2 : horn.s1, h_first ? horn.d2 : horn.d1,
       c.in.ted},
  };
  for (const Expect& x : planes) {
    SCOPED_TRACE(upper_letter(x.plane.plane));
    EXPECT_EQ(x.plane.s, x.s);
    EXPECT_EQ(x.plane.side, x.side);
    ASSERT_FALSE(x.plane.points.empty());
    EXPECT_EQ(x.plane.points.front().degrees, 0.0f);
    EXPECT_LE(x.plane.points.back().degrees, x.plane.widest);
    // With the check before it, this puts the last point less than one step below the widest
    // angle, so the grid neither overruns nor stops early.
    EXPECT_GT(x.plane.points.back().degrees + 0.5f, x.plane.widest);
    for (const PatternPoint& p : x.plane.points) {
      const AngleResult r = further_angle(x.table, x.s, x.side, setup.wl, horn.g, p.degrees);
      ASSERT_EQ(p.level.has_value(), r.er.has_value()) << p.degrees;
      if (p.level) {
        EXPECT_EQ(*p.level, *r.er) << p.degrees;
      }
    }
    // Index of the design angle on the grid: 20 degrees is point 40. This needs design angles that
    // are multiples of 0.5, which the equality check below confirms.
    const auto at = static_cast<std::size_t>(x.design_angle / 0.5f);
    ASSERT_LT(at, x.plane.points.size());
    EXPECT_EQ(x.plane.points[at].degrees, x.design_angle);
    EXPECT_NEAR(*x.plane.points[at].level, -c.in.et, 0.3);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Horns, RadiationPatternTest,
    ::testing::Values(PatternCase{"EFirst", {10, 30, 20, 10, 2.286f, 1.016f}, 5},
                      PatternCase{"HFirst", {12, 15, 25, 10, 2.286f, 1.016f}, 3},
                      PatternCase{"SmallS", {10, 30, 20, 10, 2.286f, 1.016f}, 1}),
    [](const ::testing::TestParamInfo<PatternCase>& info) { return info.param.name; });

TEST(WidestTabulatedAngleTest, LastColumnOrTheHalfSpace) {
  EXPECT_EQ(widest_tabulated_angle(10, 3), 90.0f);  // u reaches only 3.33
  // u = 30 / 3 * sin(angle) reaches 3.8 where the sine is 0.38, at 22.33 degrees.
  const float widest = widest_tabulated_angle(30, 3);
  EXPECT_NEAR(widest, 22.33, 0.01);
  EXPECT_NEAR(further_angle(h_plane_pattern(), 0.1f, 30, 3, 0, widest).u, 3.8, 1e-5);
}

}  // namespace
}  // namespace zolv
