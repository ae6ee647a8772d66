#include "verify/horn_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace zolv {
namespace {

// The S = 0.2 horn of the WR90 example at 10 GHz, cm.
HornGeometry example_horn() {
  HornGeometry g;
  g.a = 2.286f;
  g.b = 1.016f;
  g.aperture_h = 6.074f;
  g.aperture_e = 7.052f;
  g.flare_length = 8.608f;
  return g;
}

// The model's length of a geometry's value.
double mm(float cm) { return cm * 10.0; }

bool has_line(const std::vector<double>& lines, double v) {
  return std::any_of(lines.begin(), lines.end(), [&](double l) { return std::abs(l - v) < 1e-9; });
}

double max_gap(const std::vector<double>& lines) {
  double g = 0;
  for (size_t k = 0; k + 1 < lines.size(); ++k) g = std::max(g, lines[k + 1] - lines[k]);
  return g;
}

TEST(MeshAxis, KeepsFixedLinesAndSplitsGapsEvenly) {
  struct Case {
    std::vector<double> fixed;
    double max_cell;
    std::vector<MeshBand> bands;
    size_t lines;
  };
  const Case cases[] = {
      {{0, 10}, 1, {}, 11},                        // whole cells
      {{0, 10.5}, 1, {}, 12},                      // a part cell makes one more, all narrower
      {{10, 0, 10}, 3, {}, 5},                     // unsorted, doubled
      {{0, 10}, 2, {{0, 4, 1}}, 8},                // four fine cells, three coarse
      {{0, 1e-12, 5}, 1, {}, 6},                   // a line within rounding of another is one line
      {{0, 10}, 2, {{0, 4, 1}, {2, 6, 0.5}}, 13},  // the finer band wins where both hold
      {{0, 10}, 2, {{0.3, 4, 1}}, 8},  // an end within a band's cell of a line moves onto it
  };
  for (const Case& c : cases) {
    const std::vector<double> m = mesh_axis(c.fixed, c.max_cell, c.bands);
    EXPECT_EQ(m.size(), c.lines) << c.fixed.size();
    EXPECT_TRUE(std::is_sorted(m.begin(), m.end()));
    for (double f : c.fixed) EXPECT_TRUE(has_line(m, f) || std::abs(f) < 1e-9);
    EXPECT_LE(max_gap(m), c.max_cell + 1e-9);
  }
}

double max_ratio(const std::vector<double>& lines) {
  double r = 1;
  for (size_t k = 0; k + 2 < lines.size(); ++k) {
    const double g0 = lines[k + 1] - lines[k], g1 = lines[k + 2] - lines[k + 1];
    r = std::max(r, std::max(g0 / g1, g1 / g0));
  }
  return r;
}

ModelOptions half_uniform() {
  ModelOptions o;
  o.symmetry = ModelSymmetry::kHalf;
  o.graded = false;
  return o;
}

TEST(GradedCells, GrowByTheRatioUpToTheLargestAndCoverTheDistance) {
  struct Case {
    double first, distance, ratio, largest;
    size_t cells;
  };
  const Case cases[] = {
      {1, 10, 1.3, 2.5, 5},  // 1.3 1.69 2.197 2.5 2.5
      {1, 1.3, 1.3, 2.5, 1},
      {1, 0, 1.3, 2.5, 0},
      {2, 10, 1.3, 1, 10},  // already past the largest: the largest throughout
  };
  for (const Case& c : cases) {
    const std::vector<double> cells = graded_cells(c.first, c.distance, c.ratio, c.largest);
    EXPECT_EQ(cells.size(), c.cells) << c.distance;
    double sum = 0, before = c.first;
    for (const double w : cells) {
      EXPECT_LE(w, c.largest + 1e-12);
      EXPECT_LE(w / before, c.ratio + 1e-12);
      sum += w;
      before = w;
    }
    EXPECT_GE(sum, c.distance - 1e-9);
    if (!cells.empty()) {
      EXPECT_LT(sum - cells.back(), c.distance);
    }
  }
}

// The count before the model is made is the count of the model made, and a
// horn far too large is counted without being made.
TEST(HornModel, PlannedCellsAreTheCellsOfTheModel) {
  HornGeometry wide = example_horn();
  wide.aperture_h = 40;
  wide.flare_length = 30;
  for (const HornGeometry& shape : {example_horn(), wide}) {
    for (const ModelSymmetry symmetry :
         {ModelSymmetry::kQuarter, ModelSymmetry::kHalf, ModelSymmetry::kFull}) {
      for (const bool graded : {false, true}) {
        for (const double cells_per_wavelength : {10.0, 30.0, 47.5}) {
          ModelOptions o;
          o.symmetry = symmetry;
          o.graded = graded;
          o.cells_per_wavelength = cells_per_wavelength;
          EXPECT_EQ(planned_cell_count(shape, o), cell_count(build_horn_model(shape, o)))
              << shape.aperture_h << " " << symmetry_name(symmetry) << " " << graded << " "
              << cells_per_wavelength;
        }
      }
    }
  }
  HornGeometry huge = example_horn();
  huge.aperture_h = huge.aperture_e = 1e6f;
  huge.flare_length = 1e7f;
  EXPECT_GT(planned_cell_count(huge, {}), 1e15);
  HornGeometry narrow = example_horn();
  narrow.aperture_h = narrow.a;
  EXPECT_EQ(planned_cell_count(narrow, {}), 0);
}

TEST(HornModel, MeshHasLinesOnGuideApertureAndPort) {
  const HornGeometry g = example_horn();
  const HornModel m = build_horn_model(g, half_uniform());
  EXPECT_EQ(m.a, mm(g.a));
  EXPECT_EQ(m.b, mm(g.b));
  const double a = mm(g.a), A = mm(g.aperture_h);
  const auto& [x, y, z] = m.lines;
  for (double v : {-A / 2, -a / 2, 0.0, a / 2, A / 2}) EXPECT_TRUE(has_line(x, v)) << v;
  for (double v : {0.0, mm(g.b) / 2, mm(g.aperture_e) / 2}) EXPECT_TRUE(has_line(y, v)) << v;
  for (double v : {m.z_excite, m.z_measure, 0.0, mm(g.flare_length)}) {
    EXPECT_TRUE(has_line(z, v)) << v;
  }
  EXPECT_EQ(y.front(), 0);  // half model
  // Coarse cells are at most a thirtieth of the wavelength, 29.98 mm at 10 GHz.
  for (const auto& axis : m.lines) EXPECT_LE(max_gap(axis), 29.98 / 30 + 1e-6);
  // At least one guide wavelength of guide ahead of the mouth, port inside it.
  EXPECT_GT(m.guide_wavelength, 39);
  EXPECT_LE(m.z_excite, -m.guide_wavelength + 1e-9);
  EXPECT_GT(m.z_excite, z[kPmlCells]);
  EXPECT_LT(m.z_measure, 0);
}

// Finds the box whose inner face is the top (+y) wall at axial position z.
const MetalBox* top_wall_at(const HornModel& m, double z) {
  for (const MetalBox& b : m.metal) {
    if (b.lo[2] <= z && z < b.hi[2] && b.lo[0] <= 0 && b.hi[0] > 0 && b.lo[1] > 0) return &b;
  }
  return nullptr;
}

const MetalBox* side_wall_at(const HornModel& m, double z) {
  for (const MetalBox& b : m.metal) {
    if (b.lo[2] <= z && z < b.hi[2] && b.lo[0] > 0) return &b;
  }
  return nullptr;
}

TEST(HornModel, WallsFollowTheFlareOnTheNearestNodes) {
  const HornGeometry g = example_horn();
  const HornModel m = build_horn_model(g, {});
  const double a = mm(g.a), b = mm(g.b), A = mm(g.aperture_h), B = mm(g.aperture_e);
  const double cell = 29.98 / 30;
  for (double z : {-20.0, 0.5, 20.0, 43.0, 70.0, 85.9}) {
    const double frac = std::max(0.0, z) / mm(g.flare_length);
    const double half_b = b / 2 + frac * (B - b) / 2;
    const double half_a = a / 2 + frac * (A - a) / 2;
    const MetalBox* top = top_wall_at(m, z);
    const MetalBox* side = side_wall_at(m, z);
    ASSERT_NE(top, nullptr) << z;
    ASSERT_NE(side, nullptr) << z;
    // Inner faces on mesh nodes within a cell of the straight wall; walls 4 mm.
    EXPECT_NEAR(top->lo[1], half_b, cell) << z;
    EXPECT_NEAR(side->lo[0], half_a, cell) << z;
    EXPECT_TRUE(has_line(m.lines[1], top->lo[1])) << z;
    EXPECT_TRUE(has_line(m.lines[0], side->lo[0])) << z;
    EXPECT_NEAR(top->hi[1] - top->lo[1], 4, 1e-9);
    // The corner is closed: the side wall reaches the top wall's outside.
    EXPECT_NEAR(side->hi[1], top->hi[1], 1e-9);
  }
  EXPECT_EQ(top_wall_at(m, 86.2), nullptr);  // open beyond the aperture
  EXPECT_EQ(top_wall_at(m, -m.guide_wavelength * 0.5)->lo[1], b / 2);
}

// The half has three walls, the full model a fourth below and the quarter
// the top and one side, each ending on its symmetry plane.
TEST(HornModel, QuarterAndFullModelsMirrorTheHalf) {
  ModelOptions o = half_uniform();
  const HornModel h = build_horn_model(example_horn(), o);
  o.symmetry = ModelSymmetry::kFull;
  const HornModel f = build_horn_model(example_horn(), o);
  o.symmetry = ModelSymmetry::kQuarter;
  const HornModel q = build_horn_model(example_horn(), o);
  EXPECT_LT(f.lines[1].front(), -35);
  EXPECT_EQ(f.y_floor, -mm(1.016f) / 2);
  EXPECT_EQ(f.metal.size(), h.metal.size() / 3 * 4);
  EXPECT_GT(cell_count(f), 1.9 * cell_count(h));
  // The engine's magnetic wall lies halfway between the first two lines:
  // there x = 0 must be, with the guide's wall on a line.
  const auto& qx = q.lines[0];
  EXPECT_NEAR(qx[0] + qx[1], 0, 1e-12);
  EXPECT_LT(qx[0], 0);
  EXPECT_LE(qx[1] - qx[0], 29.98 / 30 + 1e-9);
  EXPECT_TRUE(has_line(qx, mm(2.286f) / 2));
  EXPECT_TRUE(has_line(qx, mm(6.074f) / 2));
  EXPECT_EQ(q.x_floor, 0);
  EXPECT_EQ(h.x_floor, -mm(2.286f) / 2);
  EXPECT_EQ(q.metal.size(), h.metal.size() / 3 * 2);
  for (const MetalBox& box : q.metal) EXPECT_GE(box.lo[0], qx[0]);
  EXPECT_LT(cell_count(q), 0.6 * cell_count(h));
  EXPECT_EQ(q.near_field.lo[0], qx[0]);
  EXPECT_EQ(h.near_field.lo[0], -h.near_field.hi[0]);
}

// The graded mesh keeps the horn's cells and lines and grows smoothly in the
// air, absorber included, to at most a twentieth of the wavelength.
TEST(HornModel, GradedAirGrowsSmoothlyFromTheHornsCells) {
  const HornGeometry g = example_horn();
  ModelOptions o = half_uniform();
  const HornModel uniform = build_horn_model(g, o);
  o.graded = true;
  const HornModel graded = build_horn_model(g, o);
  const double wl = 29.9792458;
  // Within the horn's inside the lines are the uniform mesh's.
  const std::array<std::array<double, 2>, 3> inside = {{
      {-mm(g.aperture_h) / 2, mm(g.aperture_h) / 2},
      {0, mm(g.aperture_e) / 2},
      {uniform.lines[2].front(), mm(g.flare_length)},
  }};
  for (size_t k = 0; k < 3; ++k) {
    const auto& lines = graded.lines[k];
    EXPECT_LE(max_ratio(lines), kGradeRatio + 1e-9) << k;
    EXPECT_LE(max_gap(lines), wl / 20 + 1e-9) << k;
    EXPECT_GT(max_gap(lines), wl / 30 + 1e-9) << k;
    size_t within = 0;
    for (double v : uniform.lines[k]) {
      if (v < inside[k][0] - 1e-9 || v > inside[k][1] + 1e-9) continue;
      EXPECT_TRUE(has_line(lines, v)) << k << " " << v;
      ++within;
    }
    EXPECT_GT(within, 30u) << k;
  }
  EXPECT_LT(cell_count(graded), 0.85 * cell_count(uniform));
  // The near-field box lies in the air, inside the absorber.
  EXPECT_GT(graded.near_field.hi[0], mm(g.aperture_h) / 2 + kModelWall);
  EXPECT_LT(graded.near_field.hi[0], graded.lines[0][graded.lines[0].size() - 1 - kPmlCells]);
  EXPECT_LT(graded.near_field.hi[2], graded.lines[2][graded.lines[2].size() - 1 - kPmlCells]);
}

TEST(HornModel, RefusesShapesItCannotBuild) {
  HornGeometry narrow = example_horn();
  narrow.aperture_h = narrow.a;  // no H-plane flare
  HornGeometry flat = example_horn();
  flat.flare_length = 0;
  HornGeometry cut_off = example_horn();
  cut_off.a = 1.4f;  // below cut-off at 10 GHz
  for (const HornGeometry& g : {narrow, flat, cut_off}) {
    EXPECT_TRUE(build_horn_model(g, {}).lines[0].empty());
  }
}

}  // namespace
}  // namespace zolv
