#include "verify/engine_progress.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace zolv {
namespace {

TEST(EngineProgress, ReadsTheEngineProgressLines) {
  struct Case {
    const char* line;
    bool ok;
    double elapsed, energy;
    long step;
    double per_step = 0;
  };
  const Case cases[] = {
      {"[@        4s] Timestep:          270 || Speed:   26.9 MC/s (1.489e-02 s/TS) || "
       "Energy: ~4.21e-14 (- 0.00dB)",
       true, 4, 0, 270, 1.489e-02},
      {"[@       12s] Timestep:          840 || Speed:   29.5 MC/s (1.358e-02 s/TS) || "
       "Energy: ~2.40e-17 (-32.44dB)",
       true, 12, -32.44, 840, 1.358e-02},
      {"[@     1m02s] Timestep:         1266 || Speed:   43.3 MC/s (4.189e-02 s/TS) || "
       "Energy: ~6.22e-17 (-30.59dB)",
       true, 62, -30.59, 1266, 4.189e-02},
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
    EXPECT_DOUBLE_EQ(p.seconds_per_step, c.per_step);
  }
}

TEST(EngineProgress, ReadsWhatTheEngineSaysBeforeItsRun) {
  struct Case {
    const char* line;
    bool ok;
    double timestep_s;
    long excitation;
  };
  const Case cases[] = {
      {"FDTD timestep is: 2.71548e-12 s; Nyquist rate: 15 timesteps @1.22753e+10 Hz", true,
       2.71548e-12, 0},
      {"Excitation signal length is: 528 timesteps (1.43377e-09s)", true, 0, 528},
      {"Max. number of timesteps: 400000 ( --> 757.576 * Excitation signal length)", false, 0, 0},
      {"FDTD timestep is: s", false, 0, 0},
      {"Excitation signal length is: 0 timesteps", false, 0, 0},
  };
  for (const Case& c : cases) {
    EngineSetup setup;
    EXPECT_EQ(parse_engine_setup(c.line, &setup), c.ok) << c.line;
    EXPECT_DOUBLE_EQ(setup.timestep_s, c.timestep_s) << c.line;
    EXPECT_EQ(setup.excitation_steps, c.excitation) << c.line;
  }
}

TEST(EngineProgress, PlannedStepsTakeTheEnginesOwnFigures) {
  const HornGeometry s{2.286f, 1.016f, 6.074f, 7.052f, 8.608f, 0, 0, 0};
  ModelOptions options;
  options.cells_per_wavelength = 12;
  const HornModel model = build_horn_model(s, options);
  const double own = planned_timesteps(model, kDefaultEndEnergyDb);
  EngineSetup setup;
  setup.excitation_steps = 500;
  const double with_pulse = planned_timesteps(model, kDefaultEndEnergyDb, setup);
  setup.excitation_steps = 1000;
  const double with_longer = planned_timesteps(model, kDefaultEndEnergyDb, setup);
  setup.excitation_steps = 1500;
  // The pulse counts in proportion to its length; the rest is the transits.
  const double pulse = with_longer - with_pulse;  // the share of 500 steps
  EXPECT_NEAR(planned_timesteps(model, kDefaultEndEnergyDb, setup) - with_longer, pulse, 1e-9);
  EXPECT_GT(pulse, 250);
  EXPECT_LE(pulse, 500);
  const double transits = with_pulse - pulse;
  EXPECT_GT(transits, 0);
  EXPECT_GT(own, transits);
  // A time step twice as long: half the steps for the same transits.
  EngineSetup shorter = setup, longer = setup;
  shorter.timestep_s = 1e-12;
  longer.timestep_s = 2e-12;
  EXPECT_NEAR(planned_timesteps(model, kDefaultEndEnergyDb, shorter) - 3 * pulse,
              2 * (planned_timesteps(model, kDefaultEndEnergyDb, longer) - 3 * pulse), 1e-6);
}

// The plan against the map's runs (doc/map/results: WR90, 10 GHz, lambda/30,
// quarter model), each horn rebuilt from its result: for horns of 1.1 to
// 21 cm, which took 1140 to 2862 steps, the plan lies within -30 % and +40 %
// of the steps the engine took. Those runs stopped at the engine's first test
// past -50 dB, up to 4 s of steps later on a shared machine: the shortest horn
// is 50 dB down at 1010 steps (EstimatesNearTheRuns) and ran 1470. Three of the thirteen ran
// before their walls' rise was meshed finer, on cells the model no longer
// makes.
TEST(EngineProgress, PlannedStepsNearTheMapsRuns) {
  namespace fs = std::filesystem;
  int runs = 0;
  for (const auto& entry : fs::directory_iterator(ZOLV_SOURCE_DIR "/doc/map/results")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream file(entry.path());
    const nlohmann::json j = nlohmann::json::parse(file);
    const nlohmann::json& h = j["horn"];
    const HornGeometry g{2.286f,
                         1.016f,
                         h["h"]["aperture_cm"].get<float>(),
                         h["e"]["aperture_cm"].get<float>(),
                         h["axial_length_cm"].get<float>(),
                         0,
                         0,
                         0};
    const HornModel model = build_horn_model(g, ModelOptions{});
    if (wall_band_cell(10.0 * (g.aperture_h - g.a), 10.0 * g.flare_length, model.wavelength / 30,
                       model.wavelength) > 0) {
      continue;
    }
    const double ran = j["model"]["timesteps"].get<double>();
    const double planned = planned_timesteps(model, kDefaultEndEnergyDb);
    EXPECT_GT(planned, 0.7 * ran) << entry.path().stem();
    EXPECT_LT(planned, 1.4 * ran) << entry.path().stem();
    ++runs;
  }
  EXPECT_EQ(runs, 10);
}

// The far-field time grows with the directions and the frequencies asked,
// and each mirror doubles its sum.
TEST(EngineProgress, FarFieldEstimateScalesWithItsSums) {
  const HornGeometry s{2.286f, 1.016f, 6.074f, 7.052f, 8.608f, 0, 0, 0};
  ModelOptions half;
  half.cells_per_wavelength = 12;
  half.symmetry = ModelSymmetry::kHalf;
  ModelOptions band = half;
  band.band_hz = {9e9, 11e9};
  ModelOptions full = half;
  full.symmetry = ModelSymmetry::kFull;
  ModelOptions quarter = half;
  quarter.symmetry = ModelSymmetry::kQuarter;
  const HornModel h = build_horn_model(s, half), b = build_horn_model(s, band),
                  f = build_horn_model(s, full), q = build_horn_model(s, quarter);
  EXPECT_GT(near_field_face_cells(h), 1000);
  // The full model records the lower y face too, on a box twice as tall.
  EXPECT_GT(near_field_face_cells(f), 1.8 * near_field_face_cells(h));
  const double cuts = estimated_far_field_seconds(h, 362, 2),
               sphere = estimated_far_field_seconds(h, 2821, 2);
  EXPECT_GT(sphere, 5 * cuts);
  // Three frequencies sum three times; the program starts once.
  const double start = estimated_far_field_seconds(h, 0, 2);
  EXPECT_NEAR(estimated_far_field_seconds(b, 2821, 2) - start, 3 * (sphere - start), 0.01 * sphere);
  // The same sum without the mirror on a box of about twice the faces.
  EXPECT_NEAR(estimated_far_field_seconds(f, 2821, 2), sphere, 0.2 * sphere);
  // Two of the quarter's faces are half as wide, and it has two mirrors.
  EXPECT_LT(near_field_face_cells(q), 0.8 * near_field_face_cells(h));
  EXPECT_NEAR(estimated_far_field_seconds(q, 2821, 2), sphere, 0.2 * sphere);
}

// Runs of map horns (WR90, 10 GHz, quarter model; doc/convergence.md,
// "Estimates", "End criterion" and "Threads"): the steps to -50 dB of runs
// slowed to stop just past it, and the engine's time to the end, set-up
// included, with the load average on 15 cores: on two threads of a machine
// shared with compilers, and on four of five cores left free (taskset) of a
// machine shared with other engine runs, the README's dish feed among them.
// The plan lies within 20 % of the steps; the estimate within 30 % of the
// time up to a load of 16.4, and short of it at 23 to 25, where the two runs
// took 1.8 and 2.1 times as long.
TEST(EngineProgress, EstimatesNearTheRuns) {
  struct Case {
    const char* name;
    float aperture_h, aperture_e, length;  // cm
    double cells_per_wavelength;
    double cells;
    double steps;  // to -50 dB; 0 where not measured
    double seconds;
    double load;
    int threads;
    double freq_ghz = 10;
  };
  const Case cases[] = {
      {"10 dB 60/50 S 0.2", 3.432f, 3.015f, 1.056616f, 30, 309096, 1010, 4.5, 16.38, 2},
      {"10 dB 40/40 S 0.3", 4.607f, 7.06f, 5.5406623f, 30, 679500, 1292, 9.1, 16.35, 2},
      {"10 dB 30/20 S 0.2", 6.074f, 7.052f, 8.610027f, 30, 914550, 1590, 17.9, 24.50, 2},
      {"20 dB 40/40 S 0.2", 6.033f, 8.608f, 13.350414f, 30, 1258126, 0, 14.3, 15.16, 2},
      {"15 dB 30/20 S 0.1", 7.074f, 7.677f, 21.177042f, 30, 1724112, 2828, 44.0, 23.20, 2},
      {"15 dB 30/20 S 0.2", 7.034f, 15.027f, 43.584488f, 30, 5506200, 0, 134.1, 12.99, 2},
      {"10 dB 30/20 S 0.5", 5.948f, 22.203f, 38.486046f, 30, 6173635, 5049, 144.1, 7.64, 2},
      {"20 dB 30/20 S 0.2", 7.728f, 16.429f, 52.475365f, 30, 7500438, 0, 266.8, 14.47, 2},
      {"10 dB 30/20 S 0.5, lambda/40", 5.948f, 22.203f, 38.486046f, 40, 11848200, 0, 241.9, 6.09,
       2},
      {"20 dB 30/20 S 0.1", 7.717f, 15.857f, 97.91377f, 30, 18165350, 0, 1431.7, 6.09, 2},
      {"10 dB 60/50 S 0.2, 4 threads", 3.432f, 3.015f, 1.056616f, 30, 309096, 0, 4.40, 3.80, 4},
      {"12 dB 58.1/58.1 S 0.1 at 10.4 GHz, 4 threads", 3.482f, 2.532f, 1.57711f, 30, 311584, 0,
       4.37, 4.06, 4, 10.4},
      {"10 dB 40/40 S 0.3, 4 threads", 4.607f, 7.06f, 5.5406623f, 30, 679500, 0, 4.80, 3.97, 4},
      {"10 dB 30/20 S 0.2, 4 threads", 6.074f, 7.052f, 8.610027f, 30, 914550, 0, 9.12, 3.97, 4},
      {"20 dB 40/40 S 0.2, 4 threads", 6.033f, 8.608f, 13.350414f, 30, 1258126, 0, 13.57, 4.37, 4},
      {"15 dB 30/20 S 0.1, 4 threads", 7.074f, 7.677f, 21.177042f, 30, 1724112, 0, 18.29, 5.29, 4},
      {"15 dB 30/20 S 0.2, 4 threads", 7.034f, 15.027f, 43.584488f, 30, 5506200, 0, 68.39, 5.83, 4},
      {"10 dB 30/20 S 0.5, 4 threads", 5.948f, 22.203f, 38.486046f, 30, 6173635, 0, 77.43, 6.96, 4},
      {"20 dB 30/20 S 0.2, 4 threads", 7.728f, 16.429f, 52.475365f, 30, 7500438, 0, 108.40, 5.64,
       4},
      {"10 dB 30/20 S 0.5, lambda/40, 4 threads", 5.948f, 22.203f, 38.486046f, 40, 11848200, 0,
       136.40, 5.67, 4},
  };
  for (const Case& c : cases) {
    ModelOptions options;
    options.cells_per_wavelength = c.cells_per_wavelength;
    options.freq_hz = c.freq_ghz * 1e9;
    const HornModel model =
        build_horn_model({2.286f, 1.016f, c.aperture_h, c.aperture_e, c.length, 0, 0, 0}, options);
    // The run's own model, rebuilt from its printed sides.
    EXPECT_NEAR(cell_count(model), c.cells, 0.01 * c.cells) << c.name;
    if (c.steps > 0) {
      EXPECT_NEAR(planned_timesteps(model, kDefaultEndEnergyDb), c.steps, 0.2 * c.steps) << c.name;
    }
    const double estimate = estimated_engine_seconds(model, c.threads, kDefaultEndEnergyDb);
    if (c.load < 20) {
      EXPECT_NEAR(estimate, c.seconds, 0.3 * c.seconds) << c.name;
    } else {
      EXPECT_LT(estimate, c.seconds) << c.name;
      EXPECT_GT(estimate, 0.45 * c.seconds) << c.name;
    }
  }
}

// The five horns' runs slowed so that the engine stopped just past each end
// criterion (doc/convergence/end-criterion.csv): the steps to the level each
// stopped at.
TEST(EngineProgress, PlannedStepsFollowTheEndCriterion) {
  struct Case {
    const char* name;
    float aperture_h, aperture_e, length;  // cm
    std::array<double, 3> stopped_db, steps;
  };
  const Case cases[] = {
      {"t10-h60-e50-s0.2", 3.432f, 3.015f, 1.0566f, {-53.94, -43.38, -42.02}, {1080, 966, 960}},
      {"t10-h40-e40-s0.3", 4.607f, 7.06f, 5.5407f, {-50.58, -44.39, -31.36}, {1300, 1224, 1086}},
      {"t10-h30-e20-s0.2", 6.074f, 7.052f, 8.61f, {-50.45, -43.45, -32.95}, {1600, 1434, 1290}},
      {"t15-h30-e20-s0.1", 7.074f, 7.677f, 21.177f, {-50.62, -40.57, -31.65}, {2862, 2250, 2050}},
      {"t10-h30-e20-s0.5", 5.948f, 22.203f, 38.486f, {-50.19, -42.53, -30.14}, {5072, 4504, 3456}},
  };
  for (const Case& c : cases) {
    const HornModel model =
        build_horn_model({2.286f, 1.016f, c.aperture_h, c.aperture_e, c.length, 0, 0, 0}, {});
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_NEAR(planned_timesteps(model, c.stopped_db[k]), c.steps[k], 0.11 * c.steps[k])
          << c.name << " at " << c.stopped_db[k] << " dB";
    }
    // The plan and the estimate shrink with the decay asked.
    EXPECT_LT(planned_timesteps(model, -30), planned_timesteps(model, -40)) << c.name;
    EXPECT_LE(estimated_engine_seconds(model, 2, -30), estimated_engine_seconds(model, 2, -40))
        << c.name;
  }
}

// The threads follow the processors up to the cap; more threads step a
// model of some size faster, and past the cap the estimate holds.
TEST(EngineProgress, EstimateFollowsTheThreads) {
  struct Case {
    int cpus, threads;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{3, 3}, Case{4, 4}, Case{15, 4}}) {
    EXPECT_EQ(engine_threads(c.cpus), c.threads) << c.cpus;
  }
  const HornModel mid =
      build_horn_model({2.286f, 1.016f, 7.074f, 7.677f, 21.177042f, 0, 0, 0}, ModelOptions{});
  EXPECT_GT(estimated_engine_seconds(mid, 1, kDefaultEndEnergyDb),
            1.5 * estimated_engine_seconds(mid, 4, kDefaultEndEnergyDb));
  EXPECT_EQ(estimated_engine_seconds(mid, 16, kDefaultEndEnergyDb),
            estimated_engine_seconds(mid, kMaxEngineThreads, kDefaultEndEnergyDb));
}

TEST(EngineProgress, EstimateGrowsWithTheMesh) {
  const HornGeometry s{2.286f, 1.016f, 6.074f, 7.052f, 8.608f, 0, 0, 0};
  ModelOptions coarse, fine;
  coarse.cells_per_wavelength = 30;
  fine.cells_per_wavelength = 45;
  const double tc = estimated_engine_seconds(build_horn_model(s, coarse), 2, kDefaultEndEnergyDb);
  const double tf = estimated_engine_seconds(build_horn_model(s, fine), 2, kDefaultEndEnergyDb);
  // Never under the engine's first test of its end.
  EXPECT_GT(tc, kEngineTestSeconds);
  // Cells grow with the cube of the density, time steps with it once more
  // (past the engine's fixed costs, which weigh on smaller models).
  EXPECT_GT(tf / tc, 2.5);
}

}  // namespace
}  // namespace zolv
