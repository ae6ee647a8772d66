// A designed horn as a feed: its far field by the radiation integral of its
// aperture field (see analysis/aperture_pattern.h), taken as the cuts that
// `zolv pattern --format cut` writes for it, so that the horn and its cut
// file give the dish the same numbers. The total power is the pattern's own
// over the sphere. The phase centres of the tables are kept beside it, for
// the reader.
#ifndef ZOLV_DISH_HORN_FEED_H_
#define ZOLV_DISH_HORN_FEED_H_

#include <optional>
#include <vector>

#include "analysis/aperture_pattern.h"
#include "base/status.h"
#include "design/design_setup.h"
#include "design/horn_record.h"
#include "dish/feed_profile.h"

namespace zolv {

struct HornFeed {
  PlaneValues h, e;
  float wl = 0;                                   // cm
  std::optional<float> centre_h_cm, centre_e_cm;  // the tables', behind the aperture
  ApertureHorn aperture;
};

// The horn of `setup` as the analysis takes it (see stored_horn), with the
// phase centres of its planes where the tables give one.
HornFeed horn_feed(const DesignSetup& setup, const HornRecord& horn);

// The cuts of feed_cuts at `step` degrees, as a cut file holds them.
std::vector<FeedCut> horn_cuts(const AperturePattern& pattern, double step_deg);

// The profile of the feed's cuts at feed_cut_step, `zolv pattern --format
// cut`'s default step.
Status horn_profile(const HornFeed& feed, FeedProfile* profile);

}  // namespace zolv

#endif  // ZOLV_DISH_HORN_FEED_H_
