#include "design/design_setup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <ostream>

#include "base/fixed_format.h"
#include "reference_model.h"

namespace zolv {
namespace {

DesignInputs inputs(float et, float thd, float ted) {
  DesignInputs in;
  in.et = et;
  in.thd = thd;
  in.ted = ted;
  in.f = 10;
  in.a = 2.286f;
  in.b = 1.016f;
  return in;
}

TEST(DesignSetupTest, PiIsOneFloatBelowTheFloatNearestToPi) {
  EXPECT_EQ(kPi, std::nextafter(static_cast<float>(std::numbers::pi), 0.0f));
}

// A zero edge taper divides by zero; a negative one smaller than the
// obliquity loss takes the root of a negative number.
TEST(DesignSetupTest, NoModifiedAngleNoSetup) {
  for (const float et : {0.0f, -0.1f}) {
    EXPECT_FALSE(modified_angle(et, 30).angle) << "ET " << et;
    EXPECT_FALSE(prepare_design(inputs(et, 30, 20))) << "ET " << et;
  }
}

TEST(DesignSetupTest, TenDbAt30And20DegreesWidensAnglesAndPutsEPlaneFirst) {
  const DesignSetup s = prepare_design(inputs(10, 30, 20)).value();
  EXPECT_EQ(s.wl, 3.0f);
  EXPECT_NEAR(s.etamp, 0.3162278, 5e-8);
  EXPECT_NEAR(s.h.loss, 0.6022, 5e-5);
  EXPECT_NEAR(s.thdm(), 0.539135, 5e-7);
  EXPECT_NEAR(s.e.loss, 0.2659, 5e-5);
  EXPECT_NEAR(s.tedm(), 0.353677, 5e-7);
  EXPECT_EQ(s.first, Plane::kE);
  EXPECT_EQ(s.thm1, s.tedm());
  EXPECT_EQ(s.thm2, s.thdm());
}

struct PlaneOrderCase {
  float et, thd, ted;
  const char* thdm_degrees;  // as the analysis header shows them, F6.2
  const char* tedm_degrees;
  Plane first;
};

// Parameters show by their inputs in test output.
void PrintTo(const PlaneOrderCase& c, std::ostream* os) {
  *os << "ET " << c.et << " THD " << c.thd << " TED " << c.ted;
}

class PlaneOrderTest : public ::testing::TestWithParam<PlaneOrderCase> {};

TEST_P(PlaneOrderTest, SmallerModifiedAngleDesignsFirstEOnEquality) {
  const PlaneOrderCase& c = GetParam();
  const DesignSetup s = prepare_design(inputs(c.et, c.thd, c.ted)).value();
  EXPECT_EQ(format_fixed(to_degrees(s.thdm()), 6, 2), c.thdm_degrees);
  EXPECT_EQ(format_fixed(to_degrees(s.tedm()), 6, 2), c.tedm_degrees);
  EXPECT_EQ(s.first, c.first);
  const bool h_first = c.first == Plane::kH;
  EXPECT_EQ(s.thm1, h_first ? s.thdm() : s.tedm());
  EXPECT_EQ(s.thm2, h_first ? s.tedm() : s.thdm());
  EXPECT_EQ(s.plane_tables[0], h_first ? &h_plane_pattern() : &e_plane_pattern());
  EXPECT_EQ(s.plane_tables[1], h_first ? &e_plane_pattern() : &h_plane_pattern());
  EXPECT_EQ(s.second(), h_first ? Plane::kE : Plane::kH);
  EXPECT_EQ(s.guide_side(s.first), h_first ? 2.286f : 1.016f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaneOrderTest,
    ::testing::Values(PlaneOrderCase{10, 30, 20, " 30.89", " 20.26", Plane::kE},
                      PlaneOrderCase{12, 15, 25, " 15.09", " 25.43", Plane::kH},
                      // Equal angles: E first.
                      PlaneOrderCase{10, 25, 25, " 25.52", " 25.52", Plane::kE}),
    [](const auto& info) {
      return info.param.first == Plane::kH      ? "HFirst"
             : info.param.thd == info.param.ted ? "EqualAngles"
                                                : "EFirst";
    });

TEST(DesignSetupTest, SecondPlaneCurveRunsOverAllRowsOfTheSecondPlane) {
  // ET = 10 dB: row 1 falls to the edge amplitude at u = 1.0168 in the
  // H-plane table and 0.7379 in the E-plane table.
  struct Case {
    float thd, ted;
    double row1_u;
  };
  for (const auto& [thd, ted, row1_u] : {Case{30, 20, 1.0168}, Case{20, 30, 0.7379}}) {
    const DesignSetup s = prepare_design(inputs(10, thd, ted)).value();
    const std::optional<SecondPlaneCurve> curve = build_second_plane_curve(s);
    ASSERT_TRUE(curve);
    const SecondPlaneCurve& c = *curve;
    EXPECT_NEAR(c.u[0], row1_u, 5e-5);
    EXPECT_EQ(c.s[0], 0.001f);
    EXPECT_EQ(c.s[15], 0.90000004f);  // the float product 9 * 0.1f, not the float nearest 0.9
    EXPECT_EQ(c.s[16], 1.0f);
    const reference::Setup r = reference::make_setup(10, thd, ted, 10, 2.286f, 1.016f);
    for (std::size_t i = 0; i < 17; ++i) {
      if (i > 0) {
        EXPECT_LT(c.s[i - 1], c.s[i]);
      }
      EXPECT_EQ(c.s[i], r.curve2_s[i]) << "entry " << i + 1;
      EXPECT_EQ(c.u[i], r.curve2_u[i]) << "entry " << i + 1;
    }
  }
}

TEST(DesignSetupTest, FirstSeriesUsesRowFiveThenNineToSeventeen) {
  const DesignSetup s = prepare_design(inputs(10, 30, 20)).value();
  const reference::Setup r = reference::make_setup(10, 30, 20, 10, 2.286f, 1.016f);
  const std::optional<FirstPlaneCurve> c = build_first_plane_curve(s);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->s, r.curve1_s);
  EXPECT_EQ(c->u, r.curve1_u);
  for (int i = 1; i <= kFirstSeriesPoints; ++i) {
    EXPECT_EQ(first_series_u(s, i), r.curve1_u[static_cast<std::size_t>(i - 1)])
        << "S = " << i / 10.0;
  }
}

// An edge taper of -700 dB puts the edge amplitude so far above every row
// that the lookups overflow: no curve, no point, rather than infinities.
TEST(DesignSetupTest, EdgeAmplitudeFarBeyondTheRowsGivesNoCurve) {
  const DesignSetup s = prepare_design(inputs(-700, 30, 20)).value();
  EXPECT_FALSE(build_second_plane_curve(s));
  EXPECT_FALSE(build_first_plane_curve(s));
  EXPECT_FALSE(first_series_u(s, 1));
}

}  // namespace
}  // namespace zolv
