#include "tables/pattern_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "tables/grids.h"

namespace zolv {
namespace {

enum class Plane { kH, kE };

const PatternTable& table_of(Plane plane) {
  return plane == Plane::kH ? h_plane_pattern() : e_plane_pattern();
}

const char* name_of(Plane plane) { return plane == Plane::kH ? "H" : "E"; }

struct Element {
  Plane plane;
  int row;
  int column;
  float value;
};

// Scattered over rows and columns, with neighbours that differ, so that a
// transposed, shifted or swapped row or column cannot pass.
constexpr Element kElements[] = {
    {Plane::kH, 1, 36, 0.0000f},  {Plane::kH, 17, 1, 0.9959f},  {Plane::kH, 17, 6, 1.0000f},
    {Plane::kH, 1, 16, 0.0007f},  {Plane::kH, 1, 26, 0.0001f},  {Plane::kH, 1, 2, 0.9906f},
    {Plane::kH, 2, 4, 0.9176f},   {Plane::kH, 3, 7, 0.7012f},   {Plane::kH, 16, 2, 0.9995f},
    {Plane::kH, 17, 2, 0.9963f},  {Plane::kH, 10, 20, 0.1536f}, {Plane::kH, 9, 24, 0.0500f},
    {Plane::kH, 7, 35, 0.0112f},  {Plane::kH, 8, 35, 0.0120f},  {Plane::kH, 12, 16, 0.4032f},
    {Plane::kH, 14, 27, 0.2469f}, {Plane::kH, 16, 39, 0.1632f}, {Plane::kH, 17, 39, 0.2136f},
    {Plane::kH, 1, 39, 0.0132f},  {Plane::kH, 5, 33, 0.0212f},  {Plane::kH, 11, 11, 0.5138f},
    {Plane::kH, 13, 9, 0.7665f},  {Plane::kH, 15, 38, 0.1296f}, {Plane::kH, 6, 10, 0.4400f},
    {Plane::kH, 4, 26, 0.0104f},

    {Plane::kE, 1, 11, 0.0013f},  {Plane::kE, 1, 21, 0.0003f},  {Plane::kE, 1, 31, 0.0001f},
    {Plane::kE, 13, 1, 0.9522f},  {Plane::kE, 14, 1, 0.7348f},  {Plane::kE, 15, 1, 0.6215f},
    {Plane::kE, 16, 1, 0.6496f},  {Plane::kE, 17, 1, 0.7402f},  {Plane::kE, 14, 11, 0.9999f},
    {Plane::kE, 15, 11, 0.9999f}, {Plane::kE, 13, 11, 1.0000f}, {Plane::kE, 16, 11, 1.0000f},
    {Plane::kE, 17, 11, 0.8896f}, {Plane::kE, 12, 9, 0.7818f},  {Plane::kE, 12, 11, 0.7897f},
    {Plane::kE, 17, 20, 0.9920f}, {Plane::kE, 17, 21, 1.0000f}, {Plane::kE, 17, 38, 0.4881f},
    {Plane::kE, 15, 2, 0.6301f},  {Plane::kE, 1, 39, 0.0492f},  {Plane::kE, 17, 39, 0.4485f},
    {Plane::kE, 8, 33, 0.0673f},  {Plane::kE, 6, 27, 0.1234f},  {Plane::kE, 9, 39, 0.0570f},
    {Plane::kE, 2, 10, 0.1137f},  {Plane::kE, 10, 24, 0.1854f}, {Plane::kE, 11, 36, 0.1509f},
    {Plane::kE, 3, 16, 0.2165f},  {Plane::kE, 7, 4, 0.8623f},   {Plane::kE, 14, 35, 0.3406f},
    {Plane::kE, 16, 26, 0.7473f},
};

TEST(PatternTablesTest, ElementsAtKnownPositions) {
  for (const Element& e : kElements) {
    EXPECT_EQ(table_of(e.plane)[e.row - 1][e.column - 1], e.value)
        << name_of(e.plane) << " (" << e.row << ", " << e.column << ")";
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

TEST(GridsTest, PatternRowS) {
  struct Case {
    int row;
    float s;
  };
  constexpr Case kCases[] = {
      {1, 0.001f}, {2, 0.025f}, {4, 0.075f}, {5, 0.1f},  {8, 0.175f},       {9, 0.2f},
      {10, 0.3f},  {12, 0.5f},  {14, 0.7f},  {15, 0.8f}, {16, 0.90000004f}, {17, 1.0f},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(pattern_row_s(c.row), c.s) << "row " << c.row;
  }
  // The product is rounded once: row 16 is not the float nearest 0.9.
  EXPECT_NE(pattern_row_s(16), 0.9f);
}

TEST(GridsTest, RowOutsideTheTableHasNoS) {
  EXPECT_TRUE(std::isnan(pattern_row_s(0)));
  EXPECT_TRUE(std::isnan(pattern_row_s(18)));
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
