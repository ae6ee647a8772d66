// The full-wave check of one design, pyramidal or of revolution (its model
// verify/circular_model.h, its check verify/circular_check.h), from a
// request to a result: the model's
// size against the machine's memory and the check's time, the engine's run
// (and, for a mesh spread, the runs of the meshes beside it), the check of
// the prediction against it at F and at each band frequency, and the
// verdict by the mesh's reach. What the run does as it goes is told to a
// watch; the caller words it.
#ifndef ZOLV_VERIFY_VERIFY_RUN_H_
#define ZOLV_VERIFY_VERIFY_RUN_H_

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/band_sweep.h"
#include "analysis/chosen_design.h"
#include "analysis/circular_design.h"
#include "base/clock.h"
#include "base/env.h"
#include "base/process.h"
#include "base/status.h"
#include "verify/aperture_cuts.h"
#include "verify/circular_check.h"
#include "verify/full_wave_run.h"
#include "verify/horn_check.h"
#include "verify/horn_model.h"
#include "verify/mesh_spread.h"
#include "verify/verdict.h"
#include "verify/wall_steps.h"

namespace zolv {

struct VerifyRequest {
  ChosenDesign chosen;                  // a pyramidal horn, or
  std::optional<CircularDesign> round;  // a horn of revolution in its place
  // How messages name a pyramidal horn ("Se = 0.2").
  std::string horn_name;
  double cells_per_wavelength = 30;
  double end_energy_db = kDefaultEndEnergyDb;
  ModelSymmetry symmetry = kDefaultSymmetry;
  bool graded = false;
  std::optional<BandSpan> band;  // the band of the same run; none: F alone
  bool mesh_spread = false;      // also the meshes of spread_meshes
  std::string keep;              // the folder to run in and keep; empty: a temporary one
  int threads = 0;  // the engine's; 0: engine_threads of the processors this process may use
};

// One frequency of a band check: the horn's prediction at that frequency
// beside the same run's far field there.
struct BandCheck {
  float freq_ghz = 0;
  HornCheck check;      // a pyramidal horn's
  CircularCheck round;  // a horn of revolution's (check_circular_band_point)
};

// What the run was and what it found.
struct VerifyResult {
  ChosenDesign chosen;                  // the pyramidal design run, or
  std::optional<CircularDesign> round;  // the horn of revolution run
  ModelOptions model;
  double cells = 0;
  double end_energy_db = kDefaultEndEnergyDb;
  WallSteps wall_steps;           // on this mesh
  double length_wavelengths = 0;  // the flare's axial length at F
  // Empty, or the horn's runs on the meshes of its spread, ascending, this
  // run's among them.
  std::vector<MeshFigures> mesh_runs;
  // Whether the run bears the prediction out, by the mesh's reach.
  CheckVerdict verdict;
  HornCheck check;            // at F, a pyramidal horn's
  CircularCheck round_check;  // at F, a horn of revolution's, its verdict the one above
  std::vector<BandCheck> band;
  // The simulated cuts at F about the aperture centre (aperture_cuts), which
  // lies this far along the far field's axis from the guide's mouth.
  std::vector<ApertureCut> cuts;
  double aperture_z_cm = 0;
  // The port: the cut-off of the guide's mode (TE10, or the round guide's
  // TE11) and the mode's wave impedance at F, to which S11 is referred.
  double cutoff_ghz = 0;
  double port_impedance_ohm = 0;
};

// The run at F, of either family.
const SimulatedHorn& simulated_at_f(const VerifyResult& result);

// One engine run as it starts: its model and where it runs.
struct EngineStart {
  double cells = 0;
  double cells_per_wavelength = 0;
  bool graded = false;
  ModelSymmetry symmetry = kDefaultSymmetry;
  int threads = 0;
  double engine_seconds = 0;  // estimated, on those threads
  std::string folder;
};

struct VerifyWatch {
  // A mesh spread before its first run: the number of runs and their
  // estimated engine time in all.
  std::function<void(std::size_t runs, double engine_seconds)> spread;
  std::function<void(const EngineStart&)> start;
  RunProgressReport progress;
  // After each engine run, stopped or not.
  std::function<void()> end;
};

// One engine run of `model` (the mesh, symmetry and end criterion of
// `request`) in a folder of its own (`keep`, or a temporary one), its
// progress told to `watch`; a stop signal ends it as Stopped.
Status run_engine(Env& env, ProcessRunner& processes, Clock& clock, const HornModel& model,
                  const VerifyRequest& request, const std::string& keep, const VerifyWatch& watch,
                  SimulatedHorn* sim);

// Runs the check of `request`. Both engine programs are looked for before the
// model is built, a model too large or too slow is refused before any run,
// and a stop signal ends the run as Stopped.
Status run_verify(Env& env, ProcessRunner& processes, Clock& clock, const VerifyRequest& request,
                  const VerifyWatch& watch, VerifyResult* result);

}  // namespace zolv

#endif  // ZOLV_VERIFY_VERIFY_RUN_H_
