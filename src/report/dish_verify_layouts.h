// The layouts of `zolv dish --verify`: the dish's own layout, then the chosen
// feed's figures in the dish from its predicted and its simulated pattern
// side by side, and the horn's full-wave check (see verify_layouts).
#ifndef ZOLV_REPORT_DISH_VERIFY_LAYOUTS_H_
#define ZOLV_REPORT_DISH_VERIFY_LAYOUTS_H_

#include <string>

#include "dish/dish_feed.h"
#include "dish/dish_verify.h"

namespace zolv {

std::string dish_verify_table(const DishReport& r, const DishVerify& v, bool all_rows);
// The dish's CSV with a column "pattern" and two rows more: the chosen horn
// with its simulated pattern ("openems"), and the same with the feed where
// the prediction places it ("openems_fixed").
std::string dish_verify_csv(const DishReport& r, const DishVerify& v);
// The dish's JSON with "full_wave": the two results in the dish and the
// check's own document.
std::string dish_verify_json(const DishReport& r, const DishVerify& v);

}  // namespace zolv

#endif  // ZOLV_REPORT_DISH_VERIFY_LAYOUTS_H_
