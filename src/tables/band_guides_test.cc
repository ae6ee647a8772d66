#include "tables/band_guides.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

TEST(BandGuides, TheGuideOfAFrequency) {
  EXPECT_EQ(rectangular_guide_for(10.4)->name, "WR90");
  EXPECT_EQ(rectangular_guide_for(30)->name, "WR28");
  EXPECT_EQ(circular_guide_for(10.4)->labels, "X_High");
  // 9.5 GHz lies within 5 % of X_Mid's TM01 (9.63 GHz): X_High it is.
  EXPECT_EQ(circular_guide_for(9.5)->labels, "X_High");
  EXPECT_FALSE(circular_guide_for(3));
  EXPECT_FALSE(rectangular_guide_for(0.1));
}

}  // namespace
}  // namespace zolv
