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

// Time steps until the energy has decayed, as the run's clock plans them:
// the pulse, then the transits of the model. The engine's own time step and
// excitation length where `setup` has them, else the model's.
double planned_timesteps(const HornModel& model, const EngineSetup& setup = {});

// The engine's time on two threads before the start: its set-up, then the
// planned_timesteps of the model, each a fixed time and one for each cell,
// to the test that ends it.
double estimated_engine_seconds(const HornModel& model);

// Mesh cells on the recorded faces of the near-field box.
double near_field_face_cells(const HornModel& model);

// A rough time of one near-field transformation of `model` into
// `directions` far-field directions at each far-field frequency.
double estimated_far_field_seconds(const HornModel& model, std::size_t directions);

}  // namespace zolv

#endif  // ZOLV_VERIFY_ENGINE_PROGRESS_H_
