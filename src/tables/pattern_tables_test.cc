#include "tables/pattern_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace zolv {
namespace {

enum class Plane { kH, kE };

const PatternTable& table_of(Plane plane) {
  return plane == Plane::kH ? h_plane_pattern() : e_plane_pattern();
}

const char* name_of(Plane plane) { return plane == Plane::kH ? "H" : "E"; }

// For each row: the sum of its 39 values and the sum of (column number) times
// value, both worked out once with another tool from the four-decimal figures
// of the published tables. Any changed digit, and any two values swapped
// within a row, changes one of them by at least 0.0001.
struct RowSums {
  double sum;
  double weighted;
};

constexpr RowSums kHRowSums[kPatternRows] = {
    {9.2924, 63.3988},   {9.3378, 64.1986},   {9.4274, 65.7321},   {9.5540, 67.8728},
    {9.7314, 70.9503},   {9.9106, 73.9907},   {10.1143, 77.4751},  {10.3358, 81.2415},
    {10.5788, 85.4097},  {11.7294, 105.3544}, {13.1667, 130.9472}, {14.9006, 162.8632},
    {16.9354, 201.7473}, {19.2433, 247.7523}, {21.7354, 299.8936}, {24.2403, 355.4383},
    {26.4272, 408.4683},
};

constexpr RowSums kERowSums[kPatternRows] = {
    {9.1171, 88.5341},   {9.1878, 89.5708},   {9.3149, 91.4545},   {9.4925, 94.1189},
    {9.7126, 97.4663},   {9.9741, 101.4996},  {10.2738, 106.1978}, {10.6099, 111.5277},
    {10.9859, 117.6138}, {12.8943, 149.4744}, {15.6205, 197.2564}, {19.5531, 269.2654},
    {24.1122, 361.2512}, {24.6081, 398.6941}, {26.3483, 456.6661}, {29.6985, 542.5009},
    {31.2028, 592.7607},
};

TEST(PatternTablesTest, EveryRowSumsAsPublished) {
  // The floats differ from their figures by far less than this.
  constexpr double kTolerance = 0.00002;
  for (Plane plane : {Plane::kH, Plane::kE}) {
    const RowSums* want = plane == Plane::kH ? kHRowSums : kERowSums;
    for (int row = 1; row <= kPatternRows; ++row) {
      double sum = 0;
      double weighted = 0;
      for (int column = 1; column <= kPatternColumns; ++column) {
        const double v = table_of(plane)[row - 1][column - 1];
        sum += v;
        weighted += column * v;
      }
      EXPECT_NEAR(sum, want[row - 1].sum, kTolerance) << name_of(plane) << " row " << row;
      EXPECT_NEAR(weighted, want[row - 1].weighted, kTolerance) << name_of(plane) << " row " << row;
    }
  }
}

// The nulls of row 1 of both tables.
TEST(PatternTablesTest, NullsOfTheFirstRow) {
  struct Null {
    Plane plane;
    int column;
    float value;
  };
  constexpr Null kNulls[] = {
      {Plane::kH, 16, 0.0007f}, {Plane::kH, 26, 0.0001f}, {Plane::kH, 36, 0.0f},
      {Plane::kE, 11, 0.0013f}, {Plane::kE, 21, 0.0003f}, {Plane::kE, 31, 0.0001f},
  };
  for (const Null& n : kNulls) {
    EXPECT_EQ(table_of(n.plane)[0][n.column - 1], n.value)
        << name_of(n.plane) << " column " << n.column;
  }
}

struct RowPeak {
  Plane plane;
  int row;
  int column;  // first column holding the row's largest value
  float value;
};

// Every row not listed here peaks at 1.0000 on the axis (column 1).
constexpr RowPeak kOffAxisPeaks[] = {
    {Plane::kH, 17, 6, 1.0000f},  {Plane::kE, 13, 11, 1.0000f}, {Plane::kE, 14, 11, 0.9999f},
    {Plane::kE, 15, 11, 0.9999f}, {Plane::kE, 16, 11, 1.0000f}, {Plane::kE, 17, 21, 1.0000f},
};

RowPeak expected_peak(Plane plane, int row) {
  for (const RowPeak& p : kOffAxisPeaks) {
    if (p.plane == plane && p.row == row) {
      return p;
    }
  }
  return {plane, row, 1, 1.0000f};
}

TEST(PatternTablesTest, RowMaximaAndWhereTheyLie) {
  for (Plane plane : {Plane::kH, Plane::kE}) {
    for (int row = 1; row <= kPatternRows; ++row) {
      const auto& values = table_of(plane)[row - 1];
      const auto peak = std::max_element(values.begin(), values.end());
      const RowPeak want = expected_peak(plane, row);
      EXPECT_EQ(*peak, want.value) << name_of(plane) << " row " << row;
      EXPECT_EQ(std::distance(values.begin(), peak) + 1, want.column)
          << name_of(plane) << " row " << row;
    }
  }
}

TEST(PatternTablesTest, EveryValueIsAFourDecimalFigureWithinZeroToOne) {
  for (Plane plane : {Plane::kH, Plane::kE}) {
    for (int row = 1; row <= kPatternRows; ++row) {
      for (int column = 1; column <= kPatternColumns; ++column) {
        const float v = table_of(plane)[row - 1][column - 1];
        EXPECT_GE(v, 0.0f) << name_of(plane) << " (" << row << ", " << column << ")";
        EXPECT_LE(v, 1.0f) << name_of(plane) << " (" << row << ", " << column << ")";
        const double figure = std::round(static_cast<double>(v) * 1e4) / 1e4;
        EXPECT_EQ(static_cast<float>(figure), v)
            << name_of(plane) << " (" << row << ", " << column << ")";
      }
    }
  }
}

// The broad-beam H-plane rows have no side lobes within the table.
TEST(PatternTablesTest, HPlaneRowsTwelveToSixteenFallThroughout) {
  for (int row = 12; row <= 16; ++row) {
    const auto& values = h_plane_pattern()[row - 1];
    for (int column = 2; column <= kPatternColumns; ++column) {
      EXPECT_LT(values[column - 1], values[column - 2]) << "row " << row << " column " << column;
    }
  }
}

}  // namespace
}  // namespace zolv
