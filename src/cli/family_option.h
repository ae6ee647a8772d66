// --family and --guide-diameter: which family of horn a command designs and
// the circular guide it is fed from. `pyramidal`, the default, leaves every
// command as it was.
#ifndef ZOLV_CLI_FAMILY_OPTION_H_
#define ZOLV_CLI_FAMILY_OPTION_H_

#include <optional>
#include <string>
#include <vector>

#include "base/status.h"
#include "design/circular_horn.h"

namespace CLI {
class App;
}  // namespace CLI

namespace zolv {

struct FamilyTexts {
  std::string family;          // empty: pyramidal
  std::string guide_diameter;  // cm
};

// Adds --family (with `all` among the choices when `all`) and
// --guide-diameter.
void add_family_options(CLI::App& cmd, FamilyTexts* texts, bool all = false);

// The circular family asked; none for pyramidal. `all` is for the dish alone
// and reads as none here: see read_dish_families.
Status read_family(const FamilyTexts& texts, std::optional<HornFamily>* family);

// The families `zolv dish --family` compares: every one for `all`.
Status read_dish_families(const FamilyTexts& texts, std::vector<HornFamily>* families);

}  // namespace zolv

#endif  // ZOLV_CLI_FAMILY_OPTION_H_
