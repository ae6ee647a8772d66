#include "cli/revolved_verify.h"

#include <cstdint>

#include "report/circular_caption.h"
#include "report/circular_verify_layouts.h"
#include "verify/circular_check.h"
#include "verify/circular_model.h"
#include "verify/engine_process.h"
#include "verify/engine_progress.h"
#include "verify/model_limits.h"

namespace zolv {

Status run_revolved_verify(const RevolvedVerifyRequest& r, CommandContext& context,
                           const EngineRun& engine) {
  CircularCheckSetting setting;
  ZOLV_RETURN_IF_ERROR(
      resolve_circular_design(r.family, r.horn, r.family_texts, context, &setting.design));
  for (const char* program : {"openEMS", "nf2ff"}) {
    std::string path;
    ZOLV_RETURN_IF_ERROR(find_program(*context.processes, program, &path));
  }
  const CircularDesign& d = setting.design;
  setting.model = r.model;
  setting.model.freq_hz = d.targets.freq_ghz * 1e9;
  setting.end_energy_db = r.end_energy_db;
  const HornModel model = build_circular_model(d.horn, setting.model);
  if (model.lines[0].empty()) {
    return Status::Error("the " + circular_caption(d).substr(5) + " cannot be modelled");
  }
  setting.cells = cell_count(model);
  std::uint64_t available = 0;
  ZOLV_RETURN_IF_ERROR(context.env->AvailableMemory(&available));
  ZOLV_RETURN_IF_ERROR(check_model_cells(setting.cells, available));
  ZOLV_RETURN_IF_ERROR(check_engine_time(estimated_engine_seconds(model)));
  SimulatedHorn sim;
  ZOLV_RETURN_IF_ERROR(engine(model, &sim));
  const double length_wavelengths = d.axial_length_cm * 10 / model.wavelength;
  const CircularCheck check = check_circular_horn(
      d, sim, mesh_reach(setting.model.cells_per_wavelength, length_wavelengths));
  return write_output(context, r.format == "json" ? circular_check_json(setting, check)
                                                  : circular_check_table(setting, check));
}

}  // namespace zolv
