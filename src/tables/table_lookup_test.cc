#include "tables/table_lookup.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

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
    KeyOrder order;
    std::array<float, 4> keys;
    std::array<float, 4> values;
  };
  const Points orders[] = {
      {KeyOrder::kAscending, {0.0f, 1.0f, 2.0f, 3.0f}, {0.0f, 1.0f, 4.0f, 9.0f}},
      // The same points reversed give the same results.
      {KeyOrder::kDescending, {3.0f, 2.0f, 1.0f, 0.0f}, {9.0f, 4.0f, 1.0f, 0.0f}},
  };
  for (const Points& p : orders) {
    for (const Case& c : kSquareCases) {
      const std::optional<float> r = table_lookup(p.order, c.target, p.keys, p.values);
      ASSERT_TRUE(r) << "target " << c.target;
      EXPECT_NEAR(*r, c.expected, half_unit(c.decimals))
          << (p.order == KeyOrder::kAscending ? "ascending" : "descending") << " target "
          << c.target;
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
  for (const PatternCase& c : kCases) {
    const PatternTable& table = c.h_plane ? h_plane_pattern() : e_plane_pattern();
    const std::optional<float> u =
        table_lookup(KeyOrder::kDescending, c.target, table[c.row - 1], design_u_grid());
    ASSERT_TRUE(u);
    EXPECT_NEAR(*u, c.u, half_unit(4))
        << (c.h_plane ? "H" : "E") << " row " << c.row << " target " << c.target;
  }
}

// The first side lobe of H-plane row 1 is above 0.05 from u = 1.7 to 2.1; the
// search stops at the first fall through the target, in the main lobe.
TEST(TableLookupTest, InverseFindsTheFirstCrossing) {
  const std::optional<float> u =
      table_lookup(KeyOrder::kDescending, 0.05f, h_plane_pattern()[0], design_u_grid());
  ASSERT_TRUE(u);
  EXPECT_GT(*u, 1.3f);
  EXPECT_LT(*u, 1.4f);
}

TEST(TableLookupTest, GainLossAndPhaseCentre) {
  struct TableCase {
    const char* name;
    std::span<const float> keys;
    std::span<const float> values;
    float target;
    double expected;
    int decimals;
  };
  const GainLossTable& hg = h_plane_gain_loss();
  const GainLossTable& eg = e_plane_gain_loss();
  const PhaseCentreTable& hp = h_plane_phase_centre();
  const PhaseCentreTable& ep = e_plane_phase_centre();
  const TableCase kCases[] = {
      {"H loss", hg.s, hg.loss, 1.0f, 5.2343, 4},  // a node, not its value
      {"E loss", eg.s, eg.loss, 1.0f, 10.4686, 4},
      {"H loss", hg.s, hg.loss, 0.0f, 0.0097, 4},  // before the first pair
      {"E loss", eg.s, eg.loss, 0.0f, 0.0093, 4},
      {"E loss", eg.s, eg.loss, 0.9f, 10.8538, 4},
      {"E loss", eg.s, eg.loss, 0.95f, 10.7839, 4},
      {"H Lp/R", hp.s, hp.ratio, 0.55f, 0.8814, 4},  // past the last pair
      {"H Lp/R", hp.s, hp.ratio, 0.5f, 0.75471, 5},
      {"E Lp/R", ep.s, ep.ratio, 0.35f, 0.9042, 4},
  };
  for (const TableCase& c : kCases) {
    const std::optional<float> r = table_lookup(KeyOrder::kAscending, c.target, c.keys, c.values);
    ASSERT_TRUE(r) << c.name << " at " << c.target;
    EXPECT_NEAR(*r, c.expected, half_unit(c.decimals)) << c.name << " at " << c.target;
  }
}

// Points that cannot carry a parabola pair, a target that no pair of keys
// encloses, and a target so far beyond the data that the weights leave the
// float range: no value rather than a NaN or an infinity.
TEST(TableLookupTest, NoValue) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<float> squares_k = {0.0f, 1.0f, 2.0f, 3.0f};
  const std::vector<float> squares_v = {0.0f, 1.0f, 4.0f, 9.0f};
  const std::vector<float> three = {0.0f, 1.0f, 2.0f};
  const std::vector<float> many(kMaxLookupPoints + 1, 1.0f);
  struct NoValueCase {
    const char* name;
    KeyOrder order;
    float target;
    const std::vector<float>& keys;
    const std::vector<float>& values;
  };
  const NoValueCase kCases[] = {
      {"three points", KeyOrder::kAscending, 1.5f, three, three},
      {"51 points", KeyOrder::kAscending, 1.5f, many, many},
      {"more keys than values", KeyOrder::kAscending, 1.5f, squares_k, three},
      {"NaN target ascending", KeyOrder::kAscending, nan, squares_k, squares_v},
      {"NaN target descending", KeyOrder::kDescending, nan, squares_k, squares_v},
      {"1e30", KeyOrder::kAscending, 1e30f, squares_k, squares_v},
      {"-1e30", KeyOrder::kAscending, -1e30f, squares_k, squares_v},
  };
  for (const NoValueCase& c : kCases) {
    EXPECT_FALSE(table_lookup(c.order, c.target, c.keys, c.values)) << c.name;
  }
}

}  // namespace
}  // namespace zolv
