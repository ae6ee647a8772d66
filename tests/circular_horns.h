// Hand-made horns of revolution at 10.4 GHz (wavelength 2.8826 cm) from a
// 2.0 cm guide, one of each family, for the tests of what is made from a
// CircularHorn: a smooth cone; a dual-mode horn whose step to 3.8 cm (above
// TM11's cut-off diameter of 3.52 cm) is followed by a 5 cm phasing section
// and a cone; a corrugated horn whose mode converter's slots go from half a
// wavelength deep to a quarter over its first 3 cm, then a flare of quarter-
// wavelength slots. Their apertures are about 4 wavelengths across.
#ifndef ZOLV_TESTS_CIRCULAR_HORNS_H_
#define ZOLV_TESTS_CIRCULAR_HORNS_H_

#include <cmath>

#include "design/circular_horn.h"

namespace zolv {

inline constexpr double kFixtureWavelengthCm = 29.9792458 / 10.4;

inline CircularHorn fixture_horn(HornFamily family) {
  CircularHorn h;
  h.family = family;
  h.freq_ghz = 10.4;
  h.guide_diameter_cm = 2.0;
  h.aperture_diameter_cm = 11.5;
  const double ra = h.aperture_diameter_cm / 2;
  switch (family) {
    case HornFamily::kDualMode:
      h.wall = {{0, 1.0}, {0, 1.9}, {5.0, 1.9}, {20.0, ra}};
      break;
    case HornFamily::kCorrugated: {
      h.wall = {{0, 1.0}, {3.0, 1.3}, {20.0, ra}};
      const double lambda = kFixtureWavelengthCm;
      const double pitch = 0.4, width = 0.3;
      for (double z = 0.1; z + width < 20.0 - 0.05; z += pitch) {
        // Half a wavelength at the throat, a quarter from 3 cm on.
        const double depth = z < 3.0 ? lambda * (0.5 - 0.25 * z / 3.0) : lambda / 4;
        h.slots.push_back({z, width, depth});
      }
      break;
    }
    case HornFamily::kConical:
    case HornFamily::kPyramidal:
      h.wall = {{0, 1.0}, {17.7, ra}};
      break;
  }
  const WallPoint& last = h.wall.back();
  const WallPoint& before = h.wall[h.wall.size() - 2];
  const double tan_half = (last.r_cm - before.r_cm) / (last.z_cm - before.z_cm);
  h.slant_length_cm = last.r_cm / std::sin(std::atan(tan_half));
  return h;
}

}  // namespace zolv

#endif  // ZOLV_TESTS_CIRCULAR_HORNS_H_
