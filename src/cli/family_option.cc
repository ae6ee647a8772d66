#include "cli/family_option.h"

#include <CLI/CLI.hpp>

#include "cli/horn_options.h"

namespace zolv {

void add_family_options(CLI::App& cmd, FamilyTexts* texts, bool all) {
  cmd.add_option("--family", texts->family,
                 all ? "the feeds compared: pyramidal (default), conical, dual-mode, corrugated, "
                       "or all of them"
                     : "the horn: pyramidal (default), conical, dual-mode or corrugated")
      ->type_name("FAMILY");
  cmd.add_option("--guide-diameter", texts->guide_diameter,
                 "a circular horn's input guide by its inner diameter, cm (or --guide LABEL of a "
                 "standard size)")
      ->type_name("D");
}

Status read_family(const FamilyTexts& texts, std::optional<HornFamily>* family) {
  *family = std::nullopt;
  const std::string& f = texts.family;
  if (f.empty() || f == "pyramidal" || f == "all") {
    if (!texts.guide_diameter.empty() && f != "all") {
      return Status::Usage(
          "--guide-diameter is a circular guide's: give --family conical, "
          "dual-mode or corrugated");
    }
    return Status();
  }
  ZOLV_RETURN_IF_ERROR(
      read_choice("--family", f, {"pyramidal", "conical", "dual-mode", "corrugated"}));
  *family = f == "conical"     ? HornFamily::kConical
            : f == "dual-mode" ? HornFamily::kDualMode
                               : HornFamily::kCorrugated;
  return Status();
}

Status read_dish_families(const FamilyTexts& texts, std::vector<HornFamily>* families) {
  families->clear();
  if (texts.family == "all") {
    *families = {HornFamily::kPyramidal, HornFamily::kConical, HornFamily::kDualMode,
                 HornFamily::kCorrugated};
    return Status();
  }
  ZOLV_RETURN_IF_ERROR(read_choice("--family", texts.family.empty() ? "pyramidal" : texts.family,
                                   {"pyramidal", "conical", "dual-mode", "corrugated", "all"}));
  std::optional<HornFamily> f;
  ZOLV_RETURN_IF_ERROR(read_family(texts, &f));
  families->push_back(f.value_or(HornFamily::kPyramidal));
  return Status();
}

}  // namespace zolv
