// Layouts of a full-wave check: the side-by-side table, the JSON document and
// the overlay of predicted and simulated patterns as SVG.
#ifndef ZOLV_REPORT_VERIFY_LAYOUTS_H_
#define ZOLV_REPORT_VERIFY_LAYOUTS_H_

#include <string>

#include "analysis/design_plan.h"
#include "design/horn_run.h"
#include "verify/horn_check.h"
#include "verify/horn_model.h"

namespace zolv {

// What the run was: the model's mesh, symmetry and size.
struct CheckSetting {
  HornRun run;  // the inputs, the frequency and the plane order
  float s = 0;  // first-plane S of the design
  DesignPlan plan = DesignPlan::kModifiedAngle;
  ModelOptions model;
  double cells = 0;
  double end_energy_db = kDefaultEndEnergyDb;
};

// The short honest line on what the numbers mean.
std::string check_caveat(const CheckSetting& setting);

std::string check_table(const CheckSetting& setting, const HornCheck& check);
// Reals as every JSON of the commands writes them (see json_writer), the
// inputs spelled as there.
std::string check_json(const CheckSetting& setting, const HornCheck& check);
std::string check_overlay_svg(const CheckSetting& setting, const HornCheck& check);

}  // namespace zolv

#endif  // ZOLV_REPORT_VERIFY_LAYOUTS_H_
