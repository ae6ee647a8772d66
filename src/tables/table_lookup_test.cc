#include "tables/table_lookup.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "tables/grids.h"
#include "tables/horn_tables.h"
#include "tables/pattern_tables.h"

namespace zolv {
namespace {

// Half a unit of the last printed digit.
double half_unit(int decimals) { return 0.5 * std::pow(10.0, -decimals); }

struct Case {
  float target;
  double expected;  // reference figure
  int decimals;     // digits after the point in the reference figure
};

// Points of y = x^2. 2.25 and 0 are held to six decimals, like the two
// parabolas averaged at 1.5 (2.249775 and 2.250225).
constexpr Case kSquareCases[] = {
    {1.5f, 2.25, 6},       // average of two parabolas
    {1.0f, 1.000075, 6},   // equal to the second key: still averaged
    {2.0f, 3.9997, 4},     // equal to the last key but one: still averaged
    {0.5f, 0.250075, 6},   // first parabola only
    {2.5f, 6.249475, 6},   // last parabola only
    {0.0f, 0.0, 6},        // a node, with the value 0
    {3.0f, 8.998651, 6},   // a node value lowered by the denominator constant
    {-1.0f, 0.999400, 6},  // extrapolated without bound
    {5.0f, 24.99235, 5},   // beyond the last key
};

TEST(TableLookupTest, SquaresInBothOrders) {
  struct Points {
    int order;
    std::array<float, 4> keys;
    std::array<float, 4> values;
  };
  const Points orders[] = {
      {0, {0.0f, 1.0f, 2.0f, 3.0f}, {0.0f, 1.0f, 4.0f, 9.0f}},
      {1, {3.0f, 2.0f, 1.0f, 0.0f}, {9.0f, 4.0f, 1.0f, 0.0f}},  // same results reversed
  };
  for (const Points& p : orders) {
    for (const Case& c : kSquareCases) {
      EXPECT_NEAR(table_lookup(p.order, c.target, p.keys, p.values, 4), c.expected,
                  half_unit(c.decimals))
          << "order " << p.order << " target " << c.target;
    }
  }
}

TEST(TableLookupTest, AnyOrderOtherThanOneMeansAscending) {
  const std::array<float, 4> keys = {0.0f, 1.0f, 2.0f, 3.0f};
  const std::array<float, 4> values = {0.0f, 1.0f, 4.0f, 9.0f};
  for (int order : {-1, 2, 7}) {
    for (const Case& c : kSquareCases) {
      EXPECT_EQ(table_lookup(order, c.target, keys, values, 4),
                table_lookup(0, c.target, keys, values, 4))
          << "order " << order << " target " << c.target;
    }
  }
}

TEST(Lagrange3Test, TheTwoParabolasAveragedAtOnePointFive) {
  const std::array<float, 3> lower_x = {0.0f, 1.0f, 2.0f};
  const std::array<float, 3> lower_y = {0.0f, 1.0f, 4.0f};
  const std::array<float, 3> upper_x = {1.0f, 2.0f, 3.0f};
  const std::array<float, 3> upper_y = {1.0f, 4.0f, 9.0f};
  EXPECT_NEAR(lagrange3(1.5f, lower_x, lower_y), 2.249775, half_unit(6));
  EXPECT_NEAR(lagrange3(1.5f, upper_x, upper_y), 2.250225, half_unit(6));
}

// Each row of a pattern table looked up inversely: amplitudes as descending
// keys, the design's u grid as values.
TEST(TableLookupTest, PatternRowsInverse) {
  struct PatternCase {
    bool h_plane;
    int row;
    float target;
    double u;
  };
  constexpr PatternCase kCases[] = {
      {true, 1, 0.316228f, 1.0168},  // 10 dB edge taper
      {false, 1, 0.316228f, 0.7379},
      {false, 17, 0.1f, 5.9686},        // point 38 above the target: beyond the grid
      {false, 15, 0.707946f, -0.5134},  // point 2 below the target: before the grid
  };
  const auto& u = design_u_grid();
  for (const PatternCase& c : kCases) {
    const PatternTable& table = c.h_plane ? h_plane_pattern() : e_plane_pattern();
    EXPECT_NEAR(table_lookup(1, c.target, table[c.row - 1], u, kPatternColumns), c.u, half_unit(4))
        << (c.h_plane ? "H" : "E") << " row " << c.row << " target " << c.target;
  }
}

// The first side lobe of H-plane row 1 is above 0.05 from u = 1.7 to 2.1; the
// search stops at the first fall through the target, in the main lobe.
TEST(TableLookupTest, InverseFindsTheFirstCrossing) {
  const float u = table_lookup(1, 0.05f, h_plane_pattern()[0], design_u_grid(), kPatternColumns);
  EXPECT_GT(u, 1.3f);
  EXPECT_LT(u, 1.4f);
}

TEST(TableLookupTest, GainLossAndPhaseCentre) {
  struct TableCase {
    const char* name;
    std::span<const float> keys;
    std::span<const float> values;
    int count;
    float target;
    double expected;
    int decimals;
  };
  const GainLossTable& hg = h_plane_gain_loss();
  const GainLossTable& eg = e_plane_gain_loss();
  const PhaseCentreTable& hp = h_plane_phase_centre();
  const PhaseCentreTable& ep = e_plane_phase_centre();
  const TableCase kCases[] = {
      {"H loss", hg.s, hg.loss, 20, 1.0f, 5.2343, 4},  // a node, not its value
      {"E loss", eg.s, eg.loss, 20, 1.0f, 10.4686, 4},
      {"H loss", hg.s, hg.loss, 20, 0.0f, 0.0097, 4},  // before the first pair
      {"E loss", eg.s, eg.loss, 20, 0.0f, 0.0093, 4},
      {"E loss", eg.s, eg.loss, 20, 0.9f, 10.8538, 4},
      {"E loss", eg.s, eg.loss, 20, 0.95f, 10.7839, 4},
      {"H Lp/R", hp.s, hp.ratio, hp.count, 0.55f, 0.8814, 4},  // past the last pair
      {"H Lp/R", hp.s, hp.ratio, hp.count, 0.5f, 0.75471, 5},
      {"E Lp/R", ep.s, ep.ratio, ep.count, 0.35f, 0.9042, 4},
  };
  for (const TableCase& c : kCases) {
    EXPECT_NEAR(table_lookup(0, c.target, c.keys, c.values, c.count), c.expected,
                half_unit(c.decimals))
        << c.name << " at " << c.target;
  }
}

TEST(TableLookupTest, UnusableArgumentsGiveNaN) {
  const std::array<float, 4> keys = {0.0f, 1.0f, 2.0f, 3.0f};
  const std::array<float, 4> values = {0.0f, 1.0f, 4.0f, 9.0f};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(std::isnan(table_lookup(0, 1.5f, keys, values, 3)));
  EXPECT_TRUE(std::isnan(table_lookup(0, 1.5f, keys, values, -5)));
  EXPECT_TRUE(std::isnan(table_lookup(0, 1.5f, std::span(keys).first(3), values, 4)));
  EXPECT_TRUE(std::isnan(table_lookup(0, nan, keys, values, 4)));
  EXPECT_TRUE(std::isnan(table_lookup(1, nan, keys, values, 4)));
}

// Far beyond the data the weights leave the float range; the result is then
// no number at all rather than an arbitrary one.
TEST(TableLookupTest, HugeTargetGivesNoFiniteValue) {
  const std::array<float, 4> keys = {0.0f, 1.0f, 2.0f, 3.0f};
  const std::array<float, 4> values = {0.0f, 1.0f, 4.0f, 9.0f};
  EXPECT_FALSE(std::isfinite(table_lookup(0, 1e30f, keys, values, 4)));
  EXPECT_FALSE(std::isfinite(table_lookup(0, -1e30f, keys, values, 4)));
}

// Exactly `count` points are used: none past it, and no more than the spans hold.
TEST(TableLookupTest, UsesExactlyCountPoints) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::array<float, 6> keys = {0.0f, 1.0f, 2.0f, 3.0f, nan, nan};
  const std::array<float, 6> values = {0.0f, 1.0f, 4.0f, 9.0f, nan, nan};
  const auto first_keys = std::span(keys).first(4);
  const auto first_values = std::span(values).first(4);
  for (float target : {-1.0f, 1.5f, 2.0f, 2.5f, 5.0f}) {
    const float four = table_lookup(0, target, first_keys, first_values, 4);
    EXPECT_FALSE(std::isnan(four)) << "target " << target;
    EXPECT_EQ(table_lookup(0, target, keys, values, 4), four) << "target " << target;
    EXPECT_EQ(table_lookup(0, target, first_keys, first_values, 60), four) << "target " << target;
  }
}

}  // namespace
}  // namespace zolv
