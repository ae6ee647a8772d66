// A feed read from a cut file (`zolv dish --pattern`): its one row in the
// report's dish, chosen unless it has no efficiency there. Only the
// frequency goes with the file, for the feed's place and the directivity;
// a file that stops short of 180 degrees is said in the report's warnings.
#ifndef ZOLV_DISH_PATTERN_FEED_H_
#define ZOLV_DISH_PATTERN_FEED_H_

#include <optional>
#include <string>

#include "base/env.h"
#include "base/status.h"
#include "dish/dish_feed.h"

namespace zolv {

// Checks the report's dish for the wavelength of `freq_ghz` (none: unknown),
// then reads `file` through `env` and fills the report's rows, feed and
// chosen row.
Status pattern_dish_feed(Env& env, const std::string& file, std::optional<float> freq_ghz,
                         DishReport* report);

}  // namespace zolv

#endif  // ZOLV_DISH_PATTERN_FEED_H_
