#include "analysis/exact_design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "analysis/radiation_pattern.h"
#include "design/axial_length.h"
#include "design/horn_line.h"

namespace zolv {
namespace {

struct TaperCase {
  float et, thd, ted, f, a, b;  // dB, degrees, GHz, guide cm
  int least_solved;             // of the first series
};

void PrintTo(const TaperCase& c, std::ostream* os) {
  *os << c.et << " dB at H " << c.thd << ", E " << c.ted << " deg, " << c.f << " GHz";
}

DesignSetup setup_of(const TaperCase& c) {
  DesignInputs in;
  in.et = c.et, in.thd = c.thd, in.ted = c.ted, in.f = c.f, in.a = c.a, in.b = c.b;
  return prepare_design(in).value();
}

constexpr float kWr90A = 2.286f, kWr90B = 1.016f, kWr229A = 5.8166f, kWr229B = 2.9083f;

// Angles from a narrow beam to the edge of a deep dish and beyond, tapers from
// 6 to 20 dB, both plane orders.
const TaperCase kCases[] = {
    {10, 64, 64, 4, kWr229A, kWr229B, 9},  // the edge of an f/D 0.4 dish
    {12, 64, 64, 4, kWr229A, kWr229B, 7},
    // A shoulder above the taper: E-plane S 0.2 to 0.3 meets 10 dB only past
    // it, and the shortened horn leaves the H plane no S on the tables.
    {10, 10, 10, 10, kWr90A, kWr90B, 7},
    {20, 10, 10, 10, kWr90A, kWr90B, 4},
    {10, 30, 20, 10, kWr90A, kWr90B, 8},  // E first
    {12, 15, 25, 10, kWr90A, kWr90B, 8},  // H first
    {6, 45, 45, 10, kWr90A, kWr90B, 5},
    {15, 45, 30, 10, kWr90A, kWr90B, 5},
    {20, 30, 45, 10, kWr90A, kWr90B, 5},
    {10, 80, 80, 4, kWr229A, kWr229B, 8},  // H aperture just wider than the guide
    {15, 80, 45, 4, kWr229A, kWr229B, 6},
    {20, 80, 80, 4, kWr229A, kWr229B, 5},
};

// The horn as the analysis takes it, at its design angles, is at the taper;
// the level stays above it from the axis to there; the second plane flares
// over the first's axial length.
void expect_exact(const DesignSetup& setup, float s1, const HornDesign& d) {
  const HornRecord k = stored_horn(d.horn);
  EXPECT_EQ(d.horn.s1, s1);
  const RadiationPattern pattern = radiation_pattern(setup, k, 0.25f);
  for (const PlanePattern* p : {&pattern.h, &pattern.e}) {
    const float deg = design_angle(setup, p->plane);
    const std::optional<float> level = level_at(setup, p->plane, p->s, p->side, deg);
    ASSERT_TRUE(level.has_value());
    EXPECT_NEAR(*level, -setup.in.et, 0.05) << upper_letter(p->plane) << "-plane, S1 " << s1;
    for (const PatternPoint& point : p->points) {
      if (point.degrees >= deg - 0.5f) break;
      ASSERT_TRUE(point.level.has_value());
      EXPECT_GT(*point.level, -setup.in.et - 0.01)
          << upper_letter(p->plane) << "-plane at " << point.degrees << " deg, S1 " << s1;
    }
  }
  const double w2 = setup.guide_side(setup.second());
  const double second_length =
      (d.horn.d2 - w2) / (2 * std::tan(static_cast<double>(d.horn.alpha2) / kRad));
  EXPECT_NEAR(second_length, axial_length(setup, d.horn), 2e-3 * second_length);
}

class ExactTaper : public testing::TestWithParam<TaperCase> {};

TEST_P(ExactTaper, EverySolvedDesignMeetsTheTaperAtBothAngles) {
  const DesignSetup setup = setup_of(GetParam());
  int solved = 0;
  for (int i = 1; i <= kFirstSeriesPoints; ++i) {
    const float s1 = first_series_s(i);
    const ExactDesign d = exact_design(setup, s1);
    if (!d.design) {
      EXPECT_NE(d.miss, ExactMiss::kNone);
      EXPECT_FALSE(exact_miss_text(setup, d).empty());
      continue;
    }
    EXPECT_EQ(d.miss, ExactMiss::kNone);
    ++solved;
    expect_exact(setup, s1, *d.design);
  }
  EXPECT_GE(solved, GetParam().least_solved);
}

INSTANTIATE_TEST_SUITE_P(AnglesAndTapers, ExactTaper, testing::ValuesIn(kCases));

struct MissCase {
  const char* name;
  TaperCase inputs;
  float s1;
  ExactMiss miss;
  Plane plane;
};

void PrintTo(const MissCase& c, std::ostream* os) { *os << c.name; }

class ExactMissCase : public testing::TestWithParam<MissCase> {};

TEST_P(ExactMissCase, NoDesignAndWhy) {
  const MissCase& c = GetParam();
  const DesignSetup setup = setup_of(c.inputs);
  const ExactDesign d = exact_design(setup, c.s1);
  EXPECT_FALSE(d.design.has_value());
  EXPECT_EQ(d.miss, c.miss);
  EXPECT_EQ(d.miss_plane, c.plane);
}

INSTANTIATE_TEST_SUITE_P(Misses, ExactMissCase,
                         testing::Values(
                             // The obliquity factor alone is -4.6 dB at 80 degrees.
                             MissCase{"ObliquityAlone",
                                      {3, 80, 80, 10, kWr90A, kWr90B, 0},
                                      0.3f,
                                      ExactMiss::kBelowOnAxis,
                                      Plane::kE},
                             // Past the last column (u = 3.8) before the level falls to 20 dB.
                             MissCase{"BeyondTheColumns",
                                      {20, 20, 5, 10, kWr90A, kWr90B, 0},
                                      0.9f,
                                      ExactMiss::kBeyondTables,
                                      Plane::kE},
                             // Past the tables' last row (S = 1) there is nothing to solve against.
                             MissCase{"BeyondTheRows",
                                      {10, 30, 20, 10, kWr90A, kWr90B, 0},
                                      1.2f,
                                      ExactMiss::kBeyondTables,
                                      Plane::kE},
                             // A narrow guide would have to be narrower still for a wide beam.
                             MissCase{"UnderTheGuide",
                                      {6, 80, 80, 4, kWr229A, kWr229B, 0},
                                      0.1f,
                                      ExactMiss::kUnderGuide,
                                      Plane::kE}));

}  // namespace
}  // namespace zolv
