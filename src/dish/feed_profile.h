// A feed's far field reduced to what a paraboloid fed at its focus makes of
// it. Only the part of the co-polar field (Ludwig's third definition) that
// does not vary with phi adds up in the aperture integral, so a feed is kept
// as that phi average against theta, beside the power it radiates at each
// theta (co- and cross-polar, averaged over phi) and in all.
#ifndef ZOLV_DISH_FEED_PROFILE_H_
#define ZOLV_DISH_FEED_PROFILE_H_

#include <complex>
#include <span>
#include <string>
#include <vector>

#include "base/status.h"

namespace zolv {

// One cut of a pattern: theta varies at fixed phi. A negative theta lies in
// the half-plane phi + 180 degrees.
struct FeedCut {
  float phi_deg = 0;
  std::vector<float> theta_deg;  // ascending
  std::vector<std::complex<float>> co, cross;
};

struct FeedProfile {
  std::vector<double> theta;                  // radians, ascending from 0
  std::vector<std::complex<double>> mean_co;  // co-polar field averaged over phi
  std::vector<double> power;                  // |co|^2 + |cross|^2 averaged over phi
  std::vector<double> power_h, power_e;       // the same at phi 0 and at phi 90
  double total = 0;                           // the power over the whole sphere
  double reach = 0;                           // radians: the field is known up to here
  // The half-cuts on `theta`, unfolded round the circle by the feed's
  // symmetry (the co-polar field even, the cross-polar odd about each plane
  // of symmetry), for the field off the cuts.
  std::vector<double> cut_phi;  // radians, ascending in [0, 2 pi)
  std::vector<std::vector<std::complex<double>>> cut_co, cut_cross;
  bool two_planes = false;  // the cuts are phi 0 and 90 alone
};

// The profile of a pattern given as cuts. The half-cuts (theta >= 0 at phi,
// theta <= 0 at phi + 180) must start on the axis, and either cover phi 0 and
// 90 and lie between them (a feed symmetric about both principal planes: two
// cuts are then Kildal's E- and H-plane cuts), cover 0 and 180 and lie
// between them (symmetric about the phi = 0 plane), or go round the circle
// leaving no gap wider than 90 degrees. Each is read on the theta grid of the
// first, to the least reach among them; beyond that the feed radiates
// nothing. A grid too coarse for the integrals (the total power changes by
// over 0.5 % when every other angle is left out, or the co-polar phase turns
// by over a radian between neighbours above a tenth of the peak field) is refused with the step it
// needs. A failure names what is amiss.
Status cuts_profile(std::span<const FeedCut> cuts, FeedProfile* profile);

// The field at (theta, phi), radians, with the feed moved kd / k towards
// the dish (times exp(j kd cos theta)); nothing beyond the reach. Between two
// half-cuts of one quadrant the field is interpolated linearly in sin^2 phi,
// which is exact for a feed of the form A(theta) cos^2 phi + B(theta) sin^2
// phi; of a feed given by phi 0 and 90 alone that form is taken whole, its
// cross-polar part (E - H) sin phi cos phi with it, as Kildal's forms take it.
struct FeedPoint {
  std::complex<double> co, cross;
};
FeedPoint feed_point(const FeedProfile& profile, double theta, double phi, double kd);

// Whether the two half-cuts of phi 0 and 90 are present (for their levels).
bool has_principal_planes(const FeedProfile& profile);

}  // namespace zolv

#endif  // ZOLV_DISH_FEED_PROFILE_H_
