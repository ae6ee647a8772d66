// What `zolv model` and `zolv drawing` share for a horn of revolution: the
// designed horn and its solid from --wall, --guide-length (default one TE11
// guide wavelength) and --flange (the plain round plate: no standard flange
// of round guides has dimensions in the table), and the caption its files
// carry.
#ifndef ZOLV_CLI_REVOLVED_SOLID_H_
#define ZOLV_CLI_REVOLVED_SOLID_H_

#include <string>

#include "cli/circular_targets.h"
#include "cli/flange_option.h"
#include "geometry/revolved_shell.h"

namespace zolv {

struct RevolvedSolidTexts {
  std::string wall;  // empty: 2 mm
  std::string guide_length;
  FlangeOptionText flange;
};

struct RevolvedSolid {
  CircularDesign design;
  RevolvedOptions options;
  RevolvedShell shell;
  std::string plate_note;  // why a plate stands for the flange; empty without
};

// A flange named from the table (each is a rectangular guide's) is a usage
// error; the plate's note goes to the error stream as a warning.
Status resolve_revolved_solid(HornFamily family, const SingleDesignOptions& horn,
                              const FamilyTexts& family_texts, const RevolvedSolidTexts& texts,
                              CommandContext& context, RevolvedSolid* solid);

}  // namespace zolv

#endif  // ZOLV_CLI_REVOLVED_SOLID_H_
