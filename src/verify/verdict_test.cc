#include "verify/verdict.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zolv {
namespace {

// The runs of a horn's spread whose H levels span `h_span` and E `e_span`.
std::vector<MeshFigures> spread(double h_span, double e_span) {
  std::vector<MeshFigures> runs(3);
  for (int k = 0; k < 3; ++k) {
    runs[k].cells_per_wavelength = 28 + 2 * k;
    runs[k].h_level_db = -10 + h_span * k / 2;
    runs[k].e_level_db = -9 - e_span * k / 2;
  }
  return runs;
}

TEST(Verdict, ReachFollowsTheMeshTheHornsLengthAndItsOwnSpread) {
  const struct {
    double cells, length;
    std::vector<MeshFigures> runs;
    double h, e;  // NaN: none
  } cases[] = {
      {30, 5, {}, kMeshReachHDb, kMeshReachEDb},
      {20, 5, {}, NAN, NAN},
      {30, 12.8, {}, kMeshReachHDb, kLongHornReachEDb},
      // The long horn's figure is the step to lambda/40: a run there is past it.
      {40, 12.8, {}, kMeshReachHDb, kMeshReachEDb},
      // A horn that spreads wider than its kind is judged by its own spread;
      // one that spreads less, not closer than its kind.
      {30, 5, spread(0.3, 0.2), 0.3, kMeshReachEDb},
      {30, 5, spread(0.01, 0.9), kMeshReachHDb, 0.9},
  };
  for (const auto& c : cases) {
    const MeshReach r = mesh_reach(c.cells, c.length, c.runs);
    const auto same = [](double got, double want) {
      return std::isnan(want) ? std::isnan(got) : std::abs(got - want) < 1e-12;
    };
    EXPECT_TRUE(same(r.h_db, c.h)) << c.cells << " " << c.length << ": " << r.h_db;
    EXPECT_TRUE(same(r.e_db, c.e)) << c.cells << " " << c.length << ": " << r.e_db;
  }
}

// The small dish feed's H plane, 0.95 dB off at 58.1 degrees, and its
// neighbours: the verdict is the code; either way round of the difference
// counts, and a missing level or reach gives none.
TEST(Verdict, CodeComparesTheDifferenceWithTheReach) {
  const struct {
    float predicted;
    double simulated, reach;
    VerdictCode code;
  } cases[] = {
      {-12, -12.95, 0.16, VerdictCode::kDiffers}, {-12, -11.05, 0.16, VerdictCode::kDiffers},
      {-12, -12.10, 0.16, VerdictCode::kAgrees},  {-12, -11.85, 0.16, VerdictCode::kAgrees},
      {-12, -12.95, NAN, VerdictCode::kNone},     {NAN, -12.95, 0.16, VerdictCode::kNone},
      {-12, NAN, 0.16, VerdictCode::kNone},
  };
  for (const auto& c : cases) {
    PlaneCheck p;
    p.plane = Plane::kH;
    p.design_deg = 58.1f;
    p.predicted_at_design = c.predicted;
    p.simulated_at_design = c.simulated;
    const PlaneVerdict v = plane_verdict(p, c.reach);
    EXPECT_EQ(verdict_code_name(v.code), std::string(verdict_code_name(c.code)))
        << c.predicted << " " << c.simulated << " " << c.reach;
    EXPECT_FLOAT_EQ(static_cast<float>(v.angle_deg), 58.1f);
  }
}

}  // namespace
}  // namespace zolv
