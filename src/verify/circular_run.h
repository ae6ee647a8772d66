// The full-wave check of one designed horn of revolution: its model
// (verify/circular_model), refused before any run when an engine program is
// missing or the model is too large or too slow, one engine run of it, and
// its figures set beside the prediction.
#ifndef ZOLV_VERIFY_CIRCULAR_RUN_H_
#define ZOLV_VERIFY_CIRCULAR_RUN_H_

#include <functional>

#include "analysis/circular_design.h"
#include "base/env.h"
#include "base/process.h"
#include "base/status.h"
#include "verify/circular_check.h"
#include "verify/full_wave_run.h"
#include "verify/horn_model.h"

namespace zolv {

// One engine run of a model, as the caller makes it for every horn.
using EngineRun = std::function<Status(const HornModel& model, SimulatedHorn* sim)>;

// `model`'s frequency is the design's. `setting` is filled before the run.
Status run_circular_check(Env& env, ProcessRunner& processes, const CircularDesign& design,
                          const ModelOptions& model, double end_energy_db, const EngineRun& engine,
                          CircularCheckSetting* setting, CircularCheck* check);

}  // namespace zolv

#endif  // ZOLV_VERIFY_CIRCULAR_RUN_H_
