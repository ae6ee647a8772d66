// The layouts of `zolv dish --family`: each family's best feed in the dish
// and the one chosen, as a table or JSON.
#ifndef ZOLV_REPORT_FAMILY_LAYOUTS_H_
#define ZOLV_REPORT_FAMILY_LAYOUTS_H_

#include <string>

#include "dish/family_choice.h"

namespace zolv {

std::string family_table(const FamilyComparison& c);
std::string family_json(const FamilyComparison& c);

// The chosen horn of revolution across the band.
std::string family_band_table(const FamilyComparison& c, const std::vector<FamilyBandPoint>& b);
std::string family_band_json(const FamilyComparison& c, const std::vector<FamilyBandPoint>& b);

}  // namespace zolv

#endif  // ZOLV_REPORT_FAMILY_LAYOUTS_H_
