#include "analysis/radiation_pattern.h"

#include <cmath>

#include "analysis/horn_analysis.h"
#include "base/to_float.h"

namespace zolv {
float widest_tabulated_angle(float side, float wl) {
  const double last_u = (kPatternColumns - 1) * 0.1;
  const double sine = last_u * wl / side;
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
    const float degrees = to_float(i * static_cast<double>(step));
    if (!(degrees <= p.widest)) break;
    p.points.push_back({degrees, further_angle(table, s, side, wl, 0, degrees).er});
  }
  return p;
}

RadiationPattern radiation_pattern(const DesignSetup& setup, const HornRecord& horn, float step) {
  const PlanePattern first =
      plane_pattern(*setup.plane_tables[0], setup.first, horn.s1, horn.d1, setup.wl, step);
  const PlanePattern second =
      plane_pattern(*setup.plane_tables[1], setup.second(), horn.s2, horn.d2, setup.wl, step);
  return setup.first == Plane::kH ? RadiationPattern{first, second}
                                  : RadiationPattern{second, first};
}

}  // namespace zolv
