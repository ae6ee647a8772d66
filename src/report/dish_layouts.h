// The layouts of `zolv dish`: the dish's angles, then each feed's
// efficiencies, directivity, rim illumination and place, the chosen one
// marked, as a table, CSV or JSON; and the efficiency factors against the
// taper (or S) as an SVG plot.
#ifndef ZOLV_REPORT_DISH_LAYOUTS_H_
#define ZOLV_REPORT_DISH_LAYOUTS_H_

#include <string>

#include "dish/dish_feed.h"

namespace zolv {

std::string dish_table(const DishReport& r);
std::string dish_csv(const DishReport& r);
std::string dish_json(const DishReport& r);
// Each factor against the taper, the best candidate of each taper (a scan),
// or against S; the chosen feed marked. Empty curves when no row has a number.
std::string dish_svg(const DishReport& r);

}  // namespace zolv

#endif  // ZOLV_REPORT_DISH_LAYOUTS_H_
