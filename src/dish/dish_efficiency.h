// The efficiency of a paraboloid of half-angle theta0 fed at its focus by a
// feed of profile p, normalised so that the feed radiates 4 pi in all:
//   aperture      cot^2(theta0/2) |int_0^theta0 c(t) tan(t/2) dt|^2, where c
//                 is the co-polar field averaged over phi;
//   spillover     the power inside theta0 over 4 pi;
//   polarisation  the part of that power in c: 2 pi int |c|^2 sin / inside;
//   illumination  2 cot^2(theta0/2) (int |c| tan(t/2))^2 / int |c|^2 sin;
//   phase         |int c tan(t/2)|^2 / (int |c| tan(t/2))^2;
// their product is the aperture efficiency. For two cuts A (phi 0) and B
// (phi 90) of a feed symmetric about both, c = (A + B) / 2 and these are
// Kildal's forms. The feed is moved a distance d towards the dish by
// multiplying c by exp(j k d cos t).
#ifndef ZOLV_DISH_DISH_EFFICIENCY_H_
#define ZOLV_DISH_DISH_EFFICIENCY_H_

#include <functional>
#include <optional>

#include "dish/feed_profile.h"

namespace zolv {

struct Efficiency {
  float aperture = 0, spillover = 0, illumination = 0, phase = 0, polarisation = 0;
};

// None when the profile does not reach theta0 (radians) or radiates nothing.
// kd is k times the feed's displacement towards the dish.
std::optional<Efficiency> dish_efficiency(const FeedProfile& p, double theta0, double kd = 0);

// The aperture efficiency alone, as above.
std::optional<double> aperture_efficiency(const FeedProfile& p, double theta0, double kd);

// The displacement towards the dish, in units of 1/k, that maximises the
// aperture efficiency, sought within +-limit; none where dish_efficiency has
// none.
std::optional<double> best_displacement(const FeedProfile& p, double theta0, double limit);

// Where f is highest within centre +-limit: a scan at `step` fine enough not
// to pass over a maximum, then golden sections about the scan's best; none
// when f has no value there.
std::optional<double> maximum_within(const std::function<std::optional<double>(double)>& f,
                                     double centre, double limit, double step);

// |1 - I(theta_b) / I(theta0)|^2, I(t) the aperture integral up to t: the
// factor by which a circle on the axis that the angle theta_b fills cuts the
// directivity. None where dish_efficiency has none or I(theta0) is zero.
std::optional<double> blockage_efficiency(const FeedProfile& p, double theta0, double theta_b,
                                          double kd);

// Level at theta0 of the power at phi 0 (h) and 90 (e) against the axis, dB;
// none without those half-cuts or beyond the reach.
struct EdgeLevels {
  std::optional<float> h_db, e_db;
};
EdgeLevels edge_levels(const FeedProfile& p, double theta0);

}  // namespace zolv

#endif  // ZOLV_DISH_DISH_EFFICIENCY_H_
