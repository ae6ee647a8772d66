/*
 * Designs a horn of revolution, has run_circular_check simulate it with the caller's engine run,
 * and prints the comparison.
 */
#include "cli/revolved_verify.h"

#include "report/circular_verify_layouts.h"

namespace zolv {

Status run_revolved_verify(const RevolvedVerifyRequest& r, CommandContext& context,
                           const EngineRun& engine) {
  CircularDesign design;
  ZOLV_RETURN_IF_ERROR(resolve_circular_design(r.family, r.horn, r.family_texts, context, &design));
  CircularCheckSetting setting;
  CircularCheck check;
  ZOLV_RETURN_IF_ERROR(run_circular_check(*context.env, *context.processes, design, r.model,
                                          r.end_energy_db, engine, &setting, &check));
  // The report goes to the output stream only, and a format other than json gives the table.
  return write_output(context, r.format == "json" ? circular_check_json(setting, check)
                                                  : circular_check_table(setting, check));
}

}  // namespace zolv
