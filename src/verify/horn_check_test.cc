#include "verify/horn_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zolv {
namespace {

TEST(HornCheck, LevelsBetweenCutSamples) {
  const std::vector<double> deg = {0, 0.5, 1.0}, db = {0, -1, -3};
  EXPECT_DOUBLE_EQ(level_at(deg, db, 0.25), -0.5);
  EXPECT_DOUBLE_EQ(level_at(deg, db, 1.0), -3);
  EXPECT_TRUE(std::isnan(level_at(deg, db, 1.5)));
}

}  // namespace
}  // namespace zolv
