#include "verify/engine_progress.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

TEST(EngineProgress, ReadsTheEngineProgressLines) {
  struct Case {
    const char* line;
    bool ok;
    double elapsed, energy;
    long step;
  };
  const Case cases[] = {
      {"[@        4s] Timestep:          270 || Speed:   26.9 MC/s (1.489e-02 s/TS) || "
       "Energy: ~4.21e-14 (- 0.00dB)",
       true, 4, 0, 270},
      {"[@       12s] Timestep:          840 || Speed:   29.5 MC/s (1.358e-02 s/TS) || "
       "Energy: ~2.40e-17 (-32.44dB)",
       true, 12, -32.44, 840},
      {"[@     1m02s] Timestep:         1266 || Speed:   43.3 MC/s (4.189e-02 s/TS) || "
       "Energy: ~6.22e-17 (-30.59dB)",
       true, 62, -30.59, 1266},
      {"[@ 1h00m05s] Timestep: 9 || Energy: ~1e-3 (-3.00dB)", true, 3605, -3, 9},
      {"[@ 1h02m] Timestep: 5 || Speed: 1 MC/s", false, 0, 0, 0},
      {"[@ 1x] Timestep: 5 || Energy: ~1e-3 (-3.00dB)", false, 0, 0, 0},
      {"Time for 840 iterations with 400246.00 cells : 12.06 sec", false, 0, 0, 0},
      {"FDTD simulation size: 77x46x113 --> 400246 FDTD cells", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EngineProgress p;
    ASSERT_EQ(parse_engine_progress(c.line, &p), c.ok) << c.line;
    if (!c.ok) continue;
    EXPECT_DOUBLE_EQ(p.elapsed_s, c.elapsed);
    EXPECT_DOUBLE_EQ(p.energy_db, c.energy);
    EXPECT_EQ(p.timestep, c.step);
  }
}

TEST(EngineProgress, RemainingTimeFollowsTheDecayRate) {
  const EngineProgress start{10, 500, -5};
  EXPECT_DOUBLE_EQ(remaining_seconds(start, {20, 900, -15}, -30), 15);  // 1 dB/s
  EXPECT_DOUBLE_EQ(remaining_seconds(start, {20, 900, -35}, -30), 0);
  EXPECT_LT(remaining_seconds(start, start, -30), 0);          // no time passed
  EXPECT_LT(remaining_seconds(start, {20, 900, -2}, -30), 0);  // rising again
}

TEST(EngineProgress, EstimateGrowsWithTheMesh) {
  const HornGeometry s{2.286f, 1.016f, 6.074f, 7.052f, 8.608f, 0, 0, 0};
  ModelOptions coarse, fine;
  coarse.cells_per_wavelength = 20;
  fine.cells_per_wavelength = 30;
  const double tc = estimated_engine_seconds(build_horn_model(s, coarse));
  const double tf = estimated_engine_seconds(build_horn_model(s, fine));
  EXPECT_GT(tc, 1);
  // Cells grow with the cube of the density, time steps with it once more.
  EXPECT_GT(tf / tc, 2.5);
}

}  // namespace
}  // namespace zolv
