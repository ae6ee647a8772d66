/*
 * Checks the phase centre, the choice of pattern rows and the level at a further angle against
 * worked numbers, at the limits of S and where no level exists. Most tests call the computations
 * directly; the last two also pass their result through angle_result, to see how a level that is
 * too low or absent prints.
 */
#include "analysis/horn_analysis.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "base/fixed_format.h"
#include "dialogue/analysis_records.h"

namespace zolv {
namespace {

TEST(PhaseCentreTest, WorkedExampleExtrapolatesPastTheLastKey) {
  const std::optional<PhaseCentre> p = phase_centre(Plane::kH, 0.5f, 40.0f);
  ASSERT_TRUE(p && p->ratio && p->length);
  EXPECT_NEAR(*p->ratio, 0.75471, 5e-6);
  // The zero before the point is dropped even though 0.7547 would fit the six characters.
  EXPECT_EQ(format_fixed(*p->ratio, 6, 4), " .7547");
  // Length is ratio times slant, 0.75471 * 40 = 30.19 cm, so the ratio's tolerance is scaled by 40
  // too.
  EXPECT_NEAR(*p->length, 0.75471 * 40, 5e-6 * 40);
}

struct LimitCase {
  const char* name;
  Plane plane;
  float s;
  std::optional<double> ratio;  // none: no information above the limit
};

// Parameters show by name in test output.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class PhaseCentreLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(PhaseCentreLimitTest, ValueUpToTheLimitNoInformationAbove) {
  const LimitCase& c = GetParam();
  const std::optional<PhaseCentre> p = phase_centre(c.plane, c.s, 10.0f);
  ASSERT_EQ(p.has_value(), c.ratio.has_value());
  if (c.ratio) {
    ASSERT_TRUE(p->ratio);
    EXPECT_NEAR(*p->ratio, *c.ratio, 5e-5);  // extrapolated past the table's end
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PhaseCentreLimitTest,
                         ::testing::Values(LimitCase{"HAtLimit", Plane::kH, 0.55f, 0.8814},
                                           LimitCase{"HAbove", Plane::kH, 0.56f, std::nullopt},
                                           LimitCase{"EAtLimit", Plane::kE, 0.35f, 0.9042},
                                           LimitCase{"EAbove", Plane::kE, 0.36f, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RowWindowTest, FirstRowFollowsTheCutsOfS) {
  // 0.9f and 0.90000004f are neighbouring floats on either side of 0.9, and both must give row 14,
  // whose window is rows 14 to 17.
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
  const double rows[kWindowRows] = {0.44224, 0.53434, 0.63113, 0.72791};
  for (int k = 0; k < kWindowRows; ++k) {
    const std::optional<float>& row = r.row_amplitudes[static_cast<std::size_t>(k)];
    ASSERT_TRUE(row);
    EXPECT_NEAR(*row, rows[k], 5e-6);
  }
  ASSERT_TRUE(r.amp);
  EXPECT_NEAR(*r.amp, 0.53474, 5e-6);
  ASSERT_TRUE(r.er && r.spillover);
  EXPECT_EQ(format_fixed(*r.er, 6, 2), " -5.70");
  EXPECT_EQ(format_fixed(*r.spillover, 6, 2), " 14.30");
}

// Joins the record's lines with nothing between them, so that one find can search them all. S is
// passed as 0.5 whatever the result was computed with; the callers look only at the level fields.
std::string result_line(const AngleResult& r) {
  std::string text;
  const Record record = angle_result(true, Plane::kH, 0.5f, r);
  for (const std::string& l : record.lines()) {
    text += l;
  }
  return text;
}

// At 180 degrees 1 + cos is not quite 0 (the float RAD): the edge taper has a
// value, far too low for its field, and so has the spillover level.
TEST(FurtherAngleTest, HalfTurnIsTooLowForItsField) {
  const AngleResult r = further_angle(h_plane_pattern(), 0.5f, 10, 3, 20, 180);
  ASSERT_TRUE(r.er && r.spillover);
  EXPECT_LT(*r.er, -100.0f);  // F6.2 shows -99.99 at least
  const std::string line = result_line(r);
  EXPECT_NE(line.find("Er in H plane: ******dB    Spillover level= ******dBi"), std::string::npos)
      << line;
}

TEST(FurtherAngleTest, AmplitudeNotPositiveHasNoLevel) {
  // Far below u = 0 the end parabolas of the rows turn negative.
  const AngleResult r = further_angle(h_plane_pattern(), 0.001f, 6, 3, 20, -60);
  // Here u is 6 / 3 * sin(-60) = -1.73. An amplitude of zero or less has no logarithm, so both
  // levels are none and print as the same stars as a level too wide for its field.
  ASSERT_TRUE(r.amp);
  ASSERT_LE(*r.amp, 0);
  EXPECT_FALSE(r.er);
  EXPECT_FALSE(r.spillover);
  const std::string line = result_line(r);
  EXPECT_NE(line.find("Er in H plane: ******dB    Spillover level= ******dBi"), std::string::npos)
      << line;
}

}  // namespace
}  // namespace zolv
