// `zolv verify --family conical|dual-mode|corrugated`: the designed horn of
// revolution as an openEMS model (verify/circular_model.h), run by the
// command's own engine run, and set beside its prediction.
#ifndef ZOLV_CLI_REVOLVED_VERIFY_H_
#define ZOLV_CLI_REVOLVED_VERIFY_H_

#include <string>

#include "cli/circular_targets.h"
#include "verify/circular_run.h"
#include "verify/full_wave_run.h"
#include "verify/horn_model.h"

namespace zolv {

struct RevolvedVerifyRequest {
  SingleDesignOptions horn;
  HornFamily family = HornFamily::kConical;
  FamilyTexts family_texts;
  ModelOptions model;  // freq_hz is the design's
  double end_energy_db = kDefaultEndEnergyDb;
  std::string format;  // table or json
};

Status run_revolved_verify(const RevolvedVerifyRequest& request, CommandContext& context,
                           const EngineRun& engine);

}  // namespace zolv

#endif  // ZOLV_CLI_REVOLVED_VERIFY_H_
