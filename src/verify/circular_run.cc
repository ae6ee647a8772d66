/*
 * Checks one horn in order of rising cost: programs, model, memory, time, then the engine run. The
 * first failure returns at once, so `check` is written only after a successful run, while
 * `setting` may already be filled.
 */
#include "verify/circular_run.h"

#include <cstdint>
#include <string>

#include "base/text.h"
#include "verify/circular_model.h"
#include "verify/engine_process.h"
#include "verify/engine_progress.h"
#include "verify/model_limits.h"
#include "verify/verdict.h"

namespace zolv {

Status run_circular_check(Env& env, ProcessRunner& processes, const CircularDesign& d,
                          const ModelOptions& model_options, double end_energy_db,
                          const EngineRun& engine, CircularCheckSetting* setting,
                          CircularCheck* check) {
  for (const char* program : {"openEMS", "nf2ff"}) {
    // Only presence matters here; the path found is dropped.
    std::string path;
    ZOLV_RETURN_IF_ERROR(find_program(processes, program, &path));
  }
  setting->design = d;
  setting->model = model_options;
  // Replaces the caller's frequency before the model is built: 10 GHz in the design gives 1e10 Hz.
  setting->model.freq_hz = d.targets.freq_ghz * 1e9;
  setting->end_energy_db = end_energy_db;
  const HornModel model = build_circular_model(d.horn, setting->model);
  // Empty mesh lines mean the horn has no model, so stop before anything is counted or estimated
  // from them.
  if (model.lines[0].empty()) {
    return Status::Error(std::string("the ") + family_name(d.horn.family) + " horn, aperture " +
                         decimals_text(d.horn.aperture_diameter_cm, 2) + " cm, flare " +
                         decimals_text(d.flare_deg, 2) + " deg cannot be modelled");
  }
  // Stored before the limits are tested, so a refused model still leaves its size.
  setting->cells = cell_count(model);
  std::uint64_t available = 0;
  ZOLV_RETURN_IF_ERROR(env.AvailableMemory(&available));
  ZOLV_RETURN_IF_ERROR(check_model_cells(setting->cells, available));
  ZOLV_RETURN_IF_ERROR(check_engine_time(estimated_engine_seconds(model)));
  SimulatedHorn sim;
  ZOLV_RETURN_IF_ERROR(engine(model, &sim));
  // model.wavelength is in mm.
  const double length_wavelengths = d.axial_length_cm * 10 / model.wavelength;
  *check = check_circular_horn(d, sim,
                               mesh_reach(setting->model.cells_per_wavelength, length_wavelengths));
  return Status();
}

}  // namespace zolv
