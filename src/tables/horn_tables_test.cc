#include "tables/horn_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

namespace zolv {
namespace {

TEST(GainLossTableTest, PairsAtKnownPositions) {
  struct Case {
    int pair;
    float s;
    float h_loss;
    float e_loss;
  };
  constexpr Case kCases[] = {
      {1, 0.05f, 0.02f, 0.04f},   {2, 0.10f, 0.07f, 0.15f},   {7, 0.35f, 0.88f, 1.92f},
      {10, 0.50f, 1.75f, 4.04f},  {14, 0.70f, 3.20f, 8.04f},  {17, 0.85f, 4.31f, 10.60f},
      {18, 0.90f, 4.65f, 10.87f}, {19, 0.95f, 4.97f, 10.80f}, {20, 1.00f, 5.25f, 10.50f},
  };
  const GainLossTable& h = h_plane_gain_loss();
  const GainLossTable& e = e_plane_gain_loss();
  for (const Case& c : kCases) {
    const std::size_t k = static_cast<std::size_t>(c.pair - 1);
    EXPECT_EQ(h.s[k], c.s) << "pair " << c.pair;
    EXPECT_EQ(e.s[k], c.s) << "pair " << c.pair;
    EXPECT_EQ(h.loss[k], c.h_loss) << "pair " << c.pair;
    EXPECT_EQ(e.loss[k], c.e_loss) << "pair " << c.pair;
  }
}

TEST(GainLossTableTest, SharedAscendingSColumn) {
  const GainLossTable& h = h_plane_gain_loss();
  const GainLossTable& e = e_plane_gain_loss();
  EXPECT_EQ(h.s, e.s);
  for (std::size_t k = 0; k < h.s.size(); ++k) {
    EXPECT_EQ(h.s[k], static_cast<float>((k + 1) * 0.05)) << "pair " << k + 1;
  }
}

// The H-plane loss grows with s; the E-plane loss peaks at s = 0.9.
TEST(GainLossTableTest, ShapeOfTheLossCurves) {
  const GainLossTable& h = h_plane_gain_loss();
  const GainLossTable& e = e_plane_gain_loss();
  EXPECT_TRUE(std::is_sorted(h.loss.begin(), h.loss.end()));
  EXPECT_EQ(std::max_element(e.loss.begin(), e.loss.end()) - e.loss.begin(), 17);
}

TEST(PhaseCentreTableTest, PairsAtKnownPositions) {
  struct Case {
    bool h_plane;
    int pair;
    float s;
    float ratio;
  };
  constexpr Case kCases[] = {
      {true, 1, 0.00f, 0.000f},  {true, 2, 0.04f, 0.005f},  {true, 6, 0.20f, 0.134f},
      {true, 9, 0.32f, 0.334f},  {true, 10, 0.36f, 0.418f}, {true, 13, 0.48f, 0.705f},
      {true, 14, 0.52f, 0.808f}, {false, 1, 0.00f, 0.000f}, {false, 2, 0.04f, 0.011f},
      {false, 5, 0.16f, 0.182f}, {false, 8, 0.28f, 0.572f}, {false, 9, 0.32f, 0.755f},
  };
  for (const Case& c : kCases) {
    const PhaseCentreTable& t = c.h_plane ? h_plane_phase_centre() : e_plane_phase_centre();
    const std::size_t k = static_cast<std::size_t>(c.pair - 1);
    EXPECT_EQ(t.s[k], c.s) << (c.h_plane ? "H" : "E") << " pair " << c.pair;
    EXPECT_EQ(t.ratio[k], c.ratio) << (c.h_plane ? "H" : "E") << " pair " << c.pair;
  }
}

TEST(PhaseCentreTableTest, CountsAndUnusedStorage) {
  const PhaseCentreTable& h = h_plane_phase_centre();
  const PhaseCentreTable& e = e_plane_phase_centre();
  EXPECT_EQ(h.count, 14);
  EXPECT_EQ(e.count, 9);
  for (std::size_t k = 9; k < e.s.size(); ++k) {
    EXPECT_EQ(e.s[k], 0.0f) << "pair " << k + 1;
    EXPECT_EQ(e.ratio[k], 0.0f) << "pair " << k + 1;
  }
  for (std::size_t k = 0; k < 9; ++k) {
    EXPECT_EQ(e.s[k], h.s[k]) << "pair " << k + 1;
  }
  EXPECT_TRUE(std::is_sorted(h.ratio.begin(), h.ratio.end()));
}

}  // namespace
}  // namespace zolv
