// The engine's progress lines ("[@ 12s] Timestep: 840 || Speed: ... ||
// Energy: ~2.40e-17 (-32.44dB)") read into numbers, and the time estimates
// shown before and during a run.
#ifndef ZOLV_VERIFY_ENGINE_PROGRESS_H_
#define ZOLV_VERIFY_ENGINE_PROGRESS_H_

#include <string_view>

#include "verify/horn_model.h"

namespace zolv {

struct EngineProgress {
  double elapsed_s = 0;
  long timestep = 0;
  double energy_db = 0;  // below the peak so far, negative
};

// False for any other line.
bool parse_engine_progress(std::string_view line, EngineProgress* progress);

// Seconds the remaining decay to `end_db` will take at the rate seen from
// `decay_start` to `now`; negative when unknown.
double remaining_seconds(const EngineProgress& decay_start, const EngineProgress& now,
                         double end_db);

// A rough run time before the start: time steps for the pulse and for the
// transits of the model until the energy has decayed, at a cell rate typical
// of two free cores.
double estimated_engine_seconds(const HornModel& model);

}  // namespace zolv

#endif  // ZOLV_VERIFY_ENGINE_PROGRESS_H_
