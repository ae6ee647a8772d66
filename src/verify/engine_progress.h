// The engine's progress lines ("[@ 12s] Timestep: 840 || Speed: ... ||
// Energy: ~2.40e-17 (-32.44dB)") and its lines on the run ahead ("FDTD
// timestep is: ...", "Excitation signal length is: ...") read into numbers,
// and the raw time estimates of a run's steps. The steady figure shown during
// a run: time_left.h.
#ifndef ZOLV_VERIFY_ENGINE_PROGRESS_H_
#define ZOLV_VERIFY_ENGINE_PROGRESS_H_

#include <cstddef>
#include <string_view>

#include "verify/horn_model.h"

namespace zolv {

// The engine writes a progress line, and tests its end criterion, once this
// much wall time has passed since the last.
inline constexpr double kEngineTestSeconds = 4;

// The engine tests its end criterion only every few seconds of wall time, so
// where a run stops past it depends on the machine. On five horns of the map
// (doc/convergence.md) runs stopped just past -40 dB moved their levels and
// S11 by up to 0.06 dB from -50 dB, just past -30 dB by up to 0.29 dB; at
// -50 dB they held within 0.025 dB of runs stopped far deeper, so a run's
// numbers do not depend on when the test fell.
inline constexpr double kDefaultEndEnergyDb = -50;

// The engine's threads unless asked otherwise: one a processor up to this
// many. On five free cores of a shared 15-core machine (doc/convergence.md,
// "Threads") models of 0.91 M to 6.17 M cells stepped 1.7 to 3.0 times as
// fast on four threads as on one; a fifth made 0.91 M cells 10 % slower and
// 6.17 M cells 12 % faster, and six threads on the five cores cut every
// model's speed by about a third.
// A model of 0.31 M cells steps fastest on one thread, but it ends at the
// engine's first test of its end, 4 s in, on any number.
inline constexpr int kMaxEngineThreads = 4;

// The engine's threads for a run on `cpus` processors.
int engine_threads(int cpus);

struct EngineProgress {
  double elapsed_s = 0;
  long timestep = 0;
  double energy_db = 0;         // below the peak so far, negative
  double seconds_per_step = 0;  // over the engine's last interval; 0 when not given
};

// False for any other line.
bool parse_engine_progress(std::string_view line, EngineProgress* progress);

// What the engine says of its run before it starts; 0 while not said.
struct EngineSetup {
  double timestep_s = 0;
  long excitation_steps = 0;
};

// Fills the field that `line` gives; false for any other line.
bool parse_engine_setup(std::string_view line, EngineSetup* setup);

// Time steps until the energy has decayed by `end_db` (negative), as the
// run's clock plans them: the pulse, then the transits of the model and its
// ringing, which grow with the decay asked. The engine's own time step and
// excitation length where `setup` has them, else the model's.
double planned_timesteps(const HornModel& model, double end_db, const EngineSetup& setup = {});

// The engine's time on `threads` threads before the start: its set-up, then
// the planned_timesteps of the model to `end_db`, each a fixed time and one
// for each cell, to the test that ends it.
double estimated_engine_seconds(const HornModel& model, int threads, double end_db);

// Mesh cells on the recorded faces of the near-field box.
double near_field_face_cells(const HornModel& model);

// A rough time of one near-field transformation of `model` into
// `directions` far-field directions at each far-field frequency, on
// `threads` threads.
double estimated_far_field_seconds(const HornModel& model, std::size_t directions, int threads);

}  // namespace zolv

#endif  // ZOLV_VERIFY_ENGINE_PROGRESS_H_
