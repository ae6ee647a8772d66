/*
 * Walks each plane's angle outward from the axis and takes the edge taper at each step from the
 * pattern tables, until the angle leaves their last column.
 */
#include "analysis/radiation_pattern.h"

#include <cmath>

#include "analysis/horn_analysis.h"
#include "base/to_float.h"

namespace zolv {
float widest_tabulated_angle(float side, float wl) {
  const double last_u = (kPatternColumns - 1) * 0.1;
  const double sine = last_u * wl / side;
  // Also true for NaN. A side of 10 at wavelength 3 gives 3.8 * 3 / 10 = 1.14, no sine, so the
  // whole half space is tabulated.
  if (!(sine < 1.0)) return 90.0f;
  return to_float(std::asin(sine) * kRad);
}

PlanePattern plane_pattern(const PatternTable& table, Plane plane, float s, float side, float wl,
                           float step) {
  PlanePattern p;
  p.plane = plane;
  p.s = s;
  p.side = side;
  p.widest = widest_tabulated_angle(side, wl);
  for (int i = 0;; ++i) {
    // Multiplied from the index, not summed, so rounding does not build up.
    const float degrees = to_float(i * static_cast<double>(step));
    if (!(degrees <= p.widest)) break;
    // The gain is passed as 0, since only Er is kept.
    p.points.push_back({degrees, further_angle(table, s, side, wl, 0, degrees).er});
  }
  return p;
}

RadiationPattern radiation_pattern(const DesignSetup& setup, const HornRecord& horn, float step) {
  const PlaneValues h = plane_values(setup, horn, Plane::kH);
  const PlaneValues e = plane_values(setup, horn, Plane::kE);
  return {plane_pattern(h_plane_pattern(), Plane::kH, h.s, h.side, setup.wl, step),
          plane_pattern(e_plane_pattern(), Plane::kE, e.s, e.side, setup.wl, step)};
}

}  // namespace zolv
