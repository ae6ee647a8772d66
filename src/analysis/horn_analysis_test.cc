#include "analysis/horn_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "analysis/analysis_records.h"
#include "reference_model.h"

namespace zolv {
namespace {

namespace ref = reference;

TEST(PhaseCentreTest, WorkedExampleExtrapolatesPastTheLastKey) {
  const PhaseCentre p = phase_centre(Plane::kH, 0.5f, 40.0f);
  EXPECT_NEAR(p.ratio, 0.75471, 5e-6);
  EXPECT_EQ(ref::fw(p.ratio, 6, 4), " .7547");
  EXPECT_EQ(p.length, ref::f32(static_cast<double>(p.ratio) * 40.0f));
  EXPECT_TRUE(p.known);
}

struct LimitCase {
  Plane plane;
  float s;
  bool known;
  double ratio;  // the known extrapolation past the table's end; 0 when not checked
};

class PhaseCentreLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(PhaseCentreLimitTest, ValueUpToTheLimitNoInformationAbove) {
  const LimitCase& c = GetParam();
  const PhaseCentre p = phase_centre(c.plane, c.s, 10.0f);
  EXPECT_EQ(p.known, c.known);
  if (c.ratio > 0) {
    EXPECT_NEAR(p.ratio, c.ratio, 5e-5);
  }
  EXPECT_EQ(p.ratio, ref::phase_centre(c.plane == Plane::kH, c.s, 10.0f).ratio);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhaseCentreLimitTest,
                         ::testing::Values(LimitCase{Plane::kH, 0.55f, true, 0.8814},
                                           LimitCase{Plane::kH, 0.56f, false, 0},
                                           LimitCase{Plane::kE, 0.35f, true, 0.9042},
                                           LimitCase{Plane::kE, 0.36f, false, 0}));

TEST(RowWindowTest, FirstRowFollowsTheCutsOfS) {
  const std::pair<float, int> cases[] = {{0.0f, 1},  {0.01f, 1},        {0.1f, 4},  {0.125f, 4},
                                         {0.2f, 8},  {0.5f, 11},        {0.7f, 12}, {0.75f, 13},
                                         {0.9f, 14}, {0.90000004f, 14}, {1.0f, 14}};
  for (const auto& [s, row] : cases) {
    EXPECT_EQ(row_window_start(s), row) << "s = " << s;
  }
}

TEST(FurtherAngleTest, WorkedExample) {
  const AngleResult r = further_angle(h_plane_pattern(), 0.5f, 10, 3, 20, 20);
  EXPECT_NEAR(r.u, 1.14007, 5e-6);
  EXPECT_EQ(r.first_row, 11);
  const double rows[4] = {0.44224, 0.53434, 0.63113, 0.72791};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(r.row_amplitudes[static_cast<std::size_t>(k)], rows[k], 5e-6);
  }
  EXPECT_NEAR(r.amp, 0.53474, 5e-6);
  ASSERT_TRUE(r.er && r.spillover);
  EXPECT_EQ(ref::fw(*r.er, 6, 2), " -5.70");
  EXPECT_EQ(ref::fw(*r.spillover, 6, 2), " 14.30");
}

struct AngleCase {
  bool h_table;
  float s, side, degrees;
};

class FurtherAngleAgreesTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(FurtherAngleAgreesTest, MatchesTheSeparateComputation) {
  const AngleCase& c = GetParam();
  const PatternTable& t = c.h_table ? h_plane_pattern() : e_plane_pattern();
  const AngleResult p = further_angle(t, c.s, c.side, 3, 17.5f, c.degrees);
  const ref::Angle r = ref::further_angle(t, c.s, c.side, 3, 17.5f, c.degrees);
  EXPECT_EQ(p.u, r.u);
  EXPECT_EQ(p.first_row, r.k0);
  EXPECT_EQ(p.row_amplitudes, r.rows);
  EXPECT_EQ(p.amp, r.amp);
  EXPECT_EQ(p.er, r.er);
  EXPECT_EQ(p.spillover, r.spill);
}

INSTANTIATE_TEST_SUITE_P(Cases, FurtherAngleAgreesTest,
                         ::testing::Values(AngleCase{true, 0.0236f, 5.948f, 15},
                                           AngleCase{false, 0.5f, 22.203f, 10},
                                           AngleCase{false, 0.125f, 7.0f, 0},  // u = 0
                                           AngleCase{true, 0.7f, 6.0f, -12},   // negative u
                                           AngleCase{false, 1.0f, 38.0f, 30},  // u above 3.8
                                           AngleCase{true, 0.001f, 9.0f, 45}));

// The edge taper line for a level without value shows asterisks, never NaN
// or infinity.
std::string result_line(const AngleResult& r) {
  std::string text;
  const Record record = angle_result(true, Plane::kH, 0.5f, r);
  for (const std::string& l : record.lines()) {
    text += l;
  }
  return text;
}

TEST(FurtherAngleTest, HalfTurnOverflowsIntoAsterisks) {
  const AngleResult r = further_angle(h_plane_pattern(), 0.5f, 10, 3, 20, 180);
  if (r.er) {
    EXPECT_TRUE(std::isfinite(*r.er));
  }
  const std::string line = result_line(r);
  EXPECT_NE(line.find("Er in H plane: ******dB    Spillover level= ******dBi"), std::string::npos)
      << line;
}

TEST(FurtherAngleTest, AmplitudeNotPositiveHasNoLevel) {
  // Far below u = 0 the end parabolas of the rows turn negative.
  const AngleResult r = further_angle(h_plane_pattern(), 0.001f, 6, 3, 20, -60);
  ASSERT_LE(r.amp, 0);
  EXPECT_FALSE(r.er);
  EXPECT_FALSE(r.spillover);
  const std::string line = result_line(r);
  EXPECT_NE(line.find("Er in H plane: ******dB    Spillover level= ******dBi"), std::string::npos)
      << line;
}

}  // namespace
}  // namespace zolv
