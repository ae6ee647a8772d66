#include "tables/horn_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

namespace zolv {
namespace {

// For each pair k: s + H + E and s + 2 H + 3 E (E only where the E-plane
// table has the pair), worked out once with another tool from the published
// figures. Any changed digit changes one of them by at least the figure's
// last place.
struct PairSums {
  double sum;
  double weighted;
};

constexpr PairSums kGainLossSums[] = {
    {0.11, 0.21},   {0.32, 0.69},   {0.65, 1.49},   {1.11, 2.64},   {1.67, 4.06},
    {2.35, 5.80},   {3.15, 7.87},   {4.08, 10.30},  {5.12, 13.03},  {6.29, 16.12},
    {7.57, 19.52},  {8.95, 23.21},  {10.43, 27.17}, {11.94, 31.22}, {13.41, 35.15},
    {14.73, 38.64}, {15.76, 41.27}, {16.42, 42.81}, {16.72, 43.29}, {16.75, 43.00},
};

constexpr PairSums kPhaseCentreSums[] = {
    {0.000, 0.000}, {0.056, 0.083}, {0.147, 0.259}, {0.270, 0.522}, {0.428, 0.878},
    {0.620, 1.326}, {0.847, 1.870}, {1.110, 2.512}, {1.409, 3.253}, {0.778, 1.196},
    {0.908, 1.416}, {1.045, 1.650}, {1.185, 1.890}, {1.328, 2.136},
};

// Far below half the last place of any figure, far above float rounding.
constexpr double kTolerance = 0.00002;

TEST(GainLossTableTest, EveryPairSumsAsPublished) {
  const GainLossTable& h = h_plane_gain_loss();
  const GainLossTable& e = e_plane_gain_loss();
  ASSERT_EQ(h.s.size(), std::size(kGainLossSums));
  for (std::size_t k = 0; k < h.s.size(); ++k) {
    EXPECT_EQ(h.s[k], e.s[k]) << "pair " << k + 1;
    const double s = h.s[k];
    const double hl = h.loss[k];
    const double el = e.loss[k];
    EXPECT_NEAR(s + hl + el, kGainLossSums[k].sum, kTolerance) << "pair " << k + 1;
    EXPECT_NEAR(s + 2 * hl + 3 * el, kGainLossSums[k].weighted, kTolerance) << "pair " << k + 1;
  }
}

// The H-plane loss grows with s; the E-plane loss peaks at s = 0.9.
TEST(GainLossTableTest, ShapeOfTheLossCurves) {
  const GainLossTable& h = h_plane_gain_loss();
  const GainLossTable& e = e_plane_gain_loss();
  EXPECT_TRUE(std::is_sorted(h.loss.begin(), h.loss.end()));
  EXPECT_EQ(std::max_element(e.loss.begin(), e.loss.end()) - e.loss.begin(), 17);
}

TEST(PhaseCentreTableTest, EveryPairSumsAsPublished) {
  const PhaseCentreTable& h = h_plane_phase_centre();
  const PhaseCentreTable& e = e_plane_phase_centre();
  ASSERT_EQ(h.s.size(), 14u);
  ASSERT_EQ(h.ratio.size(), 14u);
  ASSERT_EQ(e.s.size(), 9u);  // the E-plane table ends at s = 0.32
  ASSERT_EQ(e.ratio.size(), 9u);
  for (std::size_t k = 0; k < h.s.size(); ++k) {
    double sum = static_cast<double>(h.s[k]) + h.ratio[k];
    double weighted = static_cast<double>(h.s[k]) + 2.0 * h.ratio[k];
    if (k < e.s.size()) {
      EXPECT_EQ(e.s[k], h.s[k]) << "pair " << k + 1;
      sum += e.ratio[k];
      weighted += 3.0 * e.ratio[k];
    }
    EXPECT_NEAR(sum, kPhaseCentreSums[k].sum, kTolerance) << "pair " << k + 1;
    EXPECT_NEAR(weighted, kPhaseCentreSums[k].weighted, kTolerance) << "pair " << k + 1;
  }
}

}  // namespace
}  // namespace zolv
