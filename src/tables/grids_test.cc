#include "tables/grids.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

TEST(GridsTest, PatternRowS) {
  // Row 16 is the float product 9 * 0.1f, one above the float nearest 0.9.
  constexpr std::array<float, kPatternRows> kS = {
      0.001f, 0.025f, 0.05f, 0.075f, 0.1f, 0.125f, 0.15f,       0.175f, 0.2f,
      0.3f,   0.4f,   0.5f,  0.6f,   0.7f, 0.8f,   0.90000004f, 1.0f,
  };
  EXPECT_EQ(pattern_s_grid(), kS);
}

// The two ways of summing 0.1 drift apart from column 8 on, and neither gives
// the float nearest (J - 1) / 10 in every column (see column 10).
TEST(GridsTest, DesignAndAnalysisUGrids) {
  struct Case {
    int column;
    float design;
    float analysis;
  };
  constexpr Case kCases[] = {
      {1, 0.0f, 0.0f},
      {2, 0.1f, 0.1f},
      {7, 0.6f, 0.6f},
      {8, 0.7f, 0.700000048f},
      {10, 0.90000004f, 0.900000095f},
      {11, 1.0f, 1.00000012f},
      {14, 1.30000007f, 1.30000019f},
      {16, 1.5f, 1.50000024f},
      {21, 2.0f, 2.00000024f},
      {24, 2.3f, 2.3f},
      {26, 2.5f, 2.49999976f},
      {31, 3.0f, 2.99999928f},
      {39, 3.8f, 3.79999852f},
  };
  const auto& design = design_u_grid();
  const auto& analysis = analysis_u_grid();
  for (const Case& c : kCases) {
    EXPECT_EQ(design[c.column - 1], c.design) << "column " << c.column;
    EXPECT_EQ(analysis[c.column - 1], c.analysis) << "column " << c.column;
  }
}

}  // namespace
}  // namespace zolv
