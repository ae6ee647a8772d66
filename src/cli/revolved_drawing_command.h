// `zolv drawing --family conical|dual-mode|corrugated`: the workshop's
// drawing of the designed horn of revolution, in mm.
#ifndef ZOLV_CLI_REVOLVED_DRAWING_COMMAND_H_
#define ZOLV_CLI_REVOLVED_DRAWING_COMMAND_H_

#include <string>

#include "cli/revolved_solid.h"

namespace zolv {

struct RevolvedDrawingRequest {
  SingleDesignOptions horn;
  HornFamily family = HornFamily::kConical;
  FamilyTexts family_texts;
  RevolvedSolidTexts solid;
  std::string units;      // empty or mm
  std::string tolerance;  // empty: ISO 2768-m
};

// The drawing's SVG; the command writes it (or its PDF).
Status revolved_drawing(const RevolvedDrawingRequest& request, CommandContext& context,
                        std::string* svg);

}  // namespace zolv

#endif  // ZOLV_CLI_REVOLVED_DRAWING_COMMAND_H_
