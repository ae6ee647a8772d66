// The horns `zolv dish` weighs and the checks that the dish is one: for the
// taper given, or for each taper of the scan, the horns designed for the
// dish's edge angle in both planes (or the optimum-gain horn of a gain), each
// in the dish with its reasons, and the best one chosen. A taper no horn from
// the tables gives at the edge angle is skipped in a scan and a usage error
// when given. Every usage error names the options typed, in their units.
#ifndef ZOLV_DISH_DISH_CHOICE_H_
#define ZOLV_DISH_DISH_CHOICE_H_

#include <optional>
#include <vector>

#include "analysis/design_plan.h"
#include "base/status.h"
#include "design/horn_run.h"
#include "dish/dish_feed.h"

namespace zolv {

// The tapers a dish run scans when none is given, dB.
inline constexpr int kScanFirstDb = 6;
inline constexpr int kScanLastDb = 20;

// A dish is this many wavelengths across at least.
inline constexpr double kSmallestDishWl = 2;

// A feed sees a dish under an edge angle of this many degrees at least (an
// F/D of about 290): flatter, it is a plate whatever the wavelength.
inline constexpr double kSmallestEdgeDeg = 0.1;

// The geometry as a dish for a feed of wavelength wl (cm; none when
// unknown): a feed sees it under an angle above 0, and it is no smaller
// than kSmallestDishWl wavelengths and no shallower than a sixteenth of one
// (shallower, the paraboloid the feed sees is within an eighth of a
// wavelength of a flat plate in path, and focuses no better).
Status check_dish(const Reflector& r, const DishGeometry& g, std::optional<double> wl);

// Fills report->rows, runs, skipped_tapers, feed and chosen from `horn`
// (taper, frequency and guide, or a gain; no angles) and the report's dish.
// `s_values` empty: the first series; `plan` kExact or kModifiedAngle.
Status dish_horn_feeds(const HornOptions& horn, const std::vector<float>& s_values, DesignPlan plan,
                       DishReport* report);

}  // namespace zolv

#endif  // ZOLV_DISH_DISH_CHOICE_H_
