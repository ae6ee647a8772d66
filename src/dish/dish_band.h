// One feed as built across a band: the horn chosen at the design frequency
// keeps its sides, lengths and flares, and at each frequency its aperture
// field (the radiation integral at that wavelength) is put in the same dish
// with the feed where it was placed at the design frequency: a built feed does
// not move. At the design frequency the figures are the dish's own for it.
#ifndef ZOLV_DISH_DISH_BAND_H_
#define ZOLV_DISH_DISH_BAND_H_

#include <vector>

#include "analysis/band_sweep.h"
#include "base/status.h"
#include "dish/dish_feed.h"

namespace zolv {

struct DishBandPoint {
  float freq_ghz = 0;
  float wl = 0;                                 // cm
  GuideState guide = GuideState::kPropagating;  // the input guide's
  DishResult result;
};

struct DishBand {
  float design_ghz = 0;
  std::size_t row = 0;         // the feed's row in the report
  float feed_distance_cm = 0;  // its fixed place, from the design frequency
  FeedPlace place;             // there
  std::vector<DishBandPoint> points;
};

// The chosen horn of `report` at the frequencies of `span`, noise added as
// the report's. An error when no horn is chosen or it has no place.
Status dish_band(const DishReport& report, const BandSpan& span, DishBand* band);

}  // namespace zolv

#endif  // ZOLV_DISH_DISH_BAND_H_
