// A designed horn as a feed, from the program's own pattern tables. The
// aperture field is taken as separable (cosine across the H-plane side A,
// uniform across the E-plane side B), so the field at (theta, phi), phi
// measured from the H plane, is
//   H(u = A/wl sin theta cos phi) * E(u = B/wl sin theta sin phi)
//     * (1 + cos theta) / 2 * exp(-j k (Lh (x - 1) + Le (y - 1))),
// H and E the tables' amplitudes at each plane's S (as the analysis reads
// them, relative to the axis), x = sqrt(1 - (sin theta cos phi)^2) and
// y = sqrt(1 - (sin theta sin phi)^2): a spherical wave about each plane's
// phase centre, Lh and Le behind the aperture, which in its own plane is
// exactly that wave. The Ludwig-3 field of such an aperture has no
// cross-polar part. The total power is 4 pi over the horn's gain, so only
// the field inside the dish's edge is ever needed.
#ifndef ZOLV_DISH_HORN_FEED_H_
#define ZOLV_DISH_HORN_FEED_H_

#include <optional>
#include <string>

#include "design/design_setup.h"
#include "design/horn_record.h"
#include "dish/feed_profile.h"

namespace zolv {

struct HornFeed {
  PlaneValues h, e;
  float wl = 0;                                   // cm
  float gain_dbi = 0;                             // on the axis
  std::optional<float> centre_h_cm, centre_e_cm;  // behind the aperture
};

// The horn of `setup` as the analysis takes it (see stored_horn), with the
// phase centres of its planes where the tables give one.
HornFeed horn_feed(const DesignSetup& setup, const HornRecord& horn);

// The widest angle, radians, up to which both planes' tables reach.
double horn_reach(const HornFeed& feed);

// The profile of the feed up to theta0 (radians). Empty with `why` set when
// theta0 lies beyond the tables' reach, a plane has no phase centre, or the
// tables give no amplitude.
std::optional<FeedProfile> horn_profile(const HornFeed& feed, double theta0, std::string* why);

}  // namespace zolv

#endif  // ZOLV_DISH_HORN_FEED_H_
