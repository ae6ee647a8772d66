/*
 * Checks both readings of a cut on small tables with answers worked by hand: interpolation inside
 * the cut, NaN outside it, and which steps count as a crossing.
 */
#include "base/pattern_cut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace zolv {
namespace {

// Serves both as a missing level in a cut and as the expected answer when nothing is crossed.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

TEST(PatternCut, LevelsBetweenSteps) {
  const std::vector<double> deg = {0, 0.5, 1.0}, db = {0, -1, -3};
  // Halfway from 0 to 0.5 degrees, so halfway from 0 to -1 dB.
  EXPECT_DOUBLE_EQ(level_at(deg, db, 0.25), -0.5);
  EXPECT_DOUBLE_EQ(level_at(deg, db, 0), 0);
  EXPECT_DOUBLE_EQ(level_at(deg, db, 1.0), -3);
  EXPECT_TRUE(std::isnan(level_at(deg, db, 1.5)));
  EXPECT_TRUE(std::isnan(level_at(deg, db, -0.1)));
}

// The boundary rule: from at or above the level to below it.
TEST(PatternCut, TheFirstCrossingIsWhereTheLevelGoesBelow) {
  // In the touching case the level rises to -5 at 2 and falls to -12 at 3, so it crosses -10 at 2
  // + 5 / 7.
  const std::vector<double> deg = {0, 1, 2, 3, 4};
  const struct {
    const char* what;
    std::vector<double> db;
    double crossing;  // NaN: none
  } cases[] = {
      {"between two steps", {0, -5, -15, -20, -25}, 1.5},
      {"a step at the level, then below", {0, -5, -10, -20, -25}, 2},
      {"the first step at the level", {-10, -12, -15, -20, -25}, 0},
      {"touching the level is no crossing", {0, -10, -5, -12, -15}, 2 + 5.0 / 7},
      {"a cut that starts below and never rises", {-12, -13, -15, -20, -25}, kNone},
      {"never as low", {0, -1, -2, -3, -4}, kNone},
      {"no value breaks the cut", {0, -5, kNone, -20, -25}, kNone},
      {"the first crossing after a gap", {0, kNone, -5, -15, -25}, 2.5},
  };
  for (const auto& c : cases) {
    const double at = first_crossing(deg, c.db, -10);
    // NaN equals nothing, itself included, so it needs its own check.
    if (std::isnan(c.crossing)) {
      EXPECT_TRUE(std::isnan(at)) << c.what << ": " << at;
    } else {
      EXPECT_DOUBLE_EQ(at, c.crossing) << c.what;
    }
  }
}

}  // namespace
}  // namespace zolv
