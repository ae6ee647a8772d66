// One full-wave run of a HornModel in a work folder: the engine's XML is
// written there, openEMS and then nf2ff run on it as child processes (found on
// PATH, started by the process runner), and the results are read back into a
// plain struct; its times are the clock's. Progress goes to
// the caller as plain data (RunProgress); laying it out is the caller's. The
// work folder: work_folder.h.
#ifndef ZOLV_VERIFY_FULL_WAVE_RUN_H_
#define ZOLV_VERIFY_FULL_WAVE_RUN_H_

#include <complex>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "base/env.h"
#include "base/process.h"
#include "base/status.h"
#include "verify/horn_model.h"
#include "verify/time_left.h"

namespace zolv {

// The step of the reflection's frequencies, in F: 81 from 0.8 F to 1.2 F.
inline constexpr double kS11Step = 0.005;

struct RunSettings {
  double end_energy_db = kDefaultEndEnergyDb;
  int threads = kMaxEngineThreads;
  // The folder outlives the run: a failed program's message names its log
  // there rather than quoting the log's last lines.
  bool folder_kept = false;
};

// The far field and the match at one frequency of a run.
struct SimulatedFarField {
  double freq_hz = 0;
  std::vector<double> theta_deg;                     // 0 to 90 in 0.5 degree steps
  std::vector<double> h_db, e_db, h_phase, e_phase;  // as in SimulatedHorn
  std::vector<std::complex<double>> diagonal_co, diagonal_cross;
  double directivity_dbi = 0;
  double s11_db = 0;
};

struct SimulatedHorn {
  std::vector<double> theta_deg;  // 0 to 90 in 0.5 degree steps
  std::vector<double> h_db;       // H-plane cut relative to boresight
  std::vector<double> e_db;       // E-plane cut
  std::vector<double> h_phase;    // co-polar phase along the H-plane cut, radians from boresight
  std::vector<double> e_phase;    // and along the E-plane cut; the model's z = 0 is the origin
  // Along the 45 degree plane, the co- and cross-polar field relative to the
  // co-polar one on the axis (polar_cut), about the same origin; empty where
  // the far field holds the principal planes alone.
  std::vector<std::complex<double>> diagonal_co, diagonal_cross;
  double directivity_dbi = 0;
  double s11_db = 0;        // at F
  double s11_worst_db = 0;  // over 0.8 F to 1.2 F
  double s11_worst_freq_hz = 0;
  // The reflection over the excited band (F less and plus its half-width) in
  // steps of kS11Step F, ascending, referred to the guide's wave impedance;
  // NaN at or below the guide's cut-off.
  std::vector<double> s11_freq_hz;
  std::vector<std::complex<double>> s11;
  long timesteps = 0;
  double engine_seconds = 0;  // openEMS wall time
  double total_seconds = 0;   // with the far-field transformation
  // Every far-field frequency of the run (far_field_frequencies), ascending;
  // the fields above are those of F.
  std::vector<SimulatedFarField> band;
};

// Where a run is: one report as each step starts and ends, and during a step
// as the engine reports or a second passes without a word.
struct RunProgress {
  RunStep step = RunStep::kModel;
  bool step_begun = false;    // the step's first report
  bool step_done = false;     // its last
  double elapsed_s = 0;       // since the run's start
  double step_elapsed_s = 0;  // since the step's start
  long timestep = 0;          // the engine's last progress line; 0 before the first
  double energy_db = 0;       // there, below the peak
  double end_energy_db = kDefaultEndEnergyDb;
  double seconds_left = -1;  // the whole run's, steady (RunClock); negative while unknown
};

using RunProgressReport = std::function<void(const RunProgress&)>;

// The clock's starting figures for `model` run to `end_energy_db` on
// `threads`: its planned steps and the estimated times of the engine and of
// the far field's two transformations.
RunPlan plan_run(const HornModel& model, double end_energy_db, int threads);

// `sim` with the far field and match of `at` in place of F's.
SimulatedHorn at_frequency(const SimulatedHorn& sim, const SimulatedFarField& at);

// `dir` must exist and hold no file of another run (open_work_folder). A
// stop signal taken from `stops` at any step ends the run with an error
// naming it, the engine stopped.
Status run_full_wave(Env& env, ProcessRunner& processes, Clock& clock, const HornModel& model,
                     const RunSettings& settings, const std::string& dir, StopHold& stops,
                     const RunProgressReport& report, SimulatedHorn* result);

// Whether `name` is one of the files a run writes into its folder: the
// model, the programs' logs and their results.
bool is_run_file(std::string_view name);

}  // namespace zolv

#endif  // ZOLV_VERIFY_FULL_WAVE_RUN_H_
