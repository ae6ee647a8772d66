// The layouts of `zolv dish --family`: each family's best feed in the dish
// and the one chosen, as a table or JSON.
#ifndef ZOLV_REPORT_FAMILY_LAYOUTS_H_
#define ZOLV_REPORT_FAMILY_LAYOUTS_H_

#include <string>

#include "dish/family_choice.h"

namespace zolv {

std::string family_table(const FamilyComparison& c);
std::string family_json(const FamilyComparison& c);

}  // namespace zolv

#endif  // ZOLV_REPORT_FAMILY_LAYOUTS_H_
