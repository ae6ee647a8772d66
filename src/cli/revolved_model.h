// `zolv model --family conical|dual-mode|corrugated`: the solid of the
// designed horn of revolution as binary STL, OpenSCAD or STEP (the section
// turned by zolv-step).
#ifndef ZOLV_CLI_REVOLVED_MODEL_H_
#define ZOLV_CLI_REVOLVED_MODEL_H_

#include <string>

#include "cli/revolved_solid.h"

namespace zolv {

struct RevolvedModelRequest {
  SingleDesignOptions horn;
  HornFamily family = HornFamily::kConical;
  FamilyTexts family_texts;
  RevolvedSolidTexts solid;
  std::string format;  // stl, scad or step
  std::string output;
};

Status run_revolved_model(const RevolvedModelRequest& request, CommandContext& context);

}  // namespace zolv

#endif  // ZOLV_CLI_REVOLVED_MODEL_H_
