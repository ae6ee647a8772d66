#include "verify/mesh_spread.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zolv {
namespace {

// The E levels at 20 degrees of the WR90 example's S = 0.2 horn at
// lambda/28, 30 and 32, as three runs gave them.
std::vector<MeshFigures> example_runs() {
  std::vector<MeshFigures> runs(3);
  const double e[] = {-8.60, -9.04, -9.02};
  const double taper[] = {37.16, 29.9, NAN};
  for (int k = 0; k < 3; ++k) {
    runs[k].cells_per_wavelength = 28 + 2 * k;
    runs[k].e_level_db = e[k];
    runs[k].e_taper_deg = taper[k];
  }
  return runs;
}

TEST(MeshSpread, MeshesStandAboutTheAskedOne) {
  const std::array<double, 3> m = spread_meshes(30);
  EXPECT_EQ(m, (std::array<double, 3>{28, 30, 32}));
}

TEST(MeshSpread, RangeSpansTheRunsAndIsNoneWhereARunHasNone) {
  const std::vector<MeshFigures> runs = example_runs();
  const FigureRange e = figure_range(runs, &MeshFigures::e_level_db);
  EXPECT_DOUBLE_EQ(e.low, -9.04);
  EXPECT_DOUBLE_EQ(e.high, -8.60);
  // The cut crossed the taper on two meshes and not on the third.
  const FigureRange t = figure_range(runs, &MeshFigures::e_taper_deg);
  EXPECT_TRUE(std::isnan(t.low) && std::isnan(t.high));
  EXPECT_TRUE(std::isnan(figure_range({}, &MeshFigures::e_level_db).low));
}

}  // namespace
}  // namespace zolv
