// An offset paraboloid's efficiencies by one integration of the feed's
// vector field over its projected aperture: the circle of diameter D whose
// near edge lies h from the parent's axis. The feed sits at the focus, its
// axis tilted from the parent's axis along the bisector of the rims' angles,
// its E plane (phi 90, the Ludwig-3 co-polar reference) across the plane of
// the offset. Each aperture point takes the feed's field in its own
// direction over its own distance from the focus, reflected by the surface
// (E_r = 2 (n.E) n - E); with the feed normalised by its power over the
// sphere, total,
//   aperture      |int E_co dA|^2 / (pi D^2 / 4 total),
//   spillover     int |E|^2 dA / total,
//   polarisation  int |E_co|^2 dA / int |E|^2 dA,
//   illumination  (int |E_co| dA)^2 / (pi D^2 / 4 int |E_co|^2 dA),
//   phase         |int E_co dA|^2 / (int |E_co| dA)^2,
// their product the aperture efficiency. With h = -D/2 the same integral is
// the prime-focus dish's.
#ifndef ZOLV_DISH_OFFSET_DISH_H_
#define ZOLV_DISH_OFFSET_DISH_H_

#include <optional>

#include "dish/dish_efficiency.h"
#include "dish/feed_profile.h"

namespace zolv {

struct OffsetDish {
  double focal_cm = 0, diameter_cm = 0, height_cm = 0;
};

struct OffsetFigures {
  Efficiency efficiency;
  // The aperture field's power at the upper (far) and lower (near) rim in the
  // plane of the offset, against the aperture's centre, dB.
  double upper_rim_db = 0, lower_rim_db = 0;
  // The peak cross-polar level of the dish's far field against its co-polar
  // level on the axis, dB; needs the wavelength.
  std::optional<double> cross_peak_db;
};

// The feed's tilt from the parent's axis, radians.
double offset_tilt(const OffsetDish& dish);

// None when the feed radiates nothing onto the dish or the sums overflow. kd
// is k times the feed's displacement along its axis towards the dish; wl
// (cm), when given, for the far field's cross-polar peak.
std::optional<OffsetFigures> offset_figures(const FeedProfile& p, const OffsetDish& dish, double kd,
                                            std::optional<double> wl);

// The displacement, in units of 1/k, of highest aperture efficiency: near
// that of the symmetric cone of the dish's half-angle about the feed's axis
// (sought within +-limit); none where offset_figures has none.
std::optional<double> offset_displacement(const FeedProfile& p, const OffsetDish& dish,
                                          double limit);

}  // namespace zolv

#endif  // ZOLV_DISH_OFFSET_DISH_H_
