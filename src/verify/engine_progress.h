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

// A rough run time before the start: time steps for the pulse and for the
// transits of the model until the energy has decayed, at a cell rate typical
// of two free cores.
double estimated_engine_seconds(const HornModel& model);

// Mesh cells on the recorded faces of the near-field box.
double near_field_face_cells(const HornModel& model);

// A rough time of one near-field transformation of `model` into
// `directions` far-field directions at each far-field frequency.
double estimated_far_field_seconds(const HornModel& model, std::size_t directions);

}  // namespace zolv

#endif  // ZOLV_VERIFY_ENGINE_PROGRESS_H_
