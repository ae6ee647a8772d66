#include "analysis/radiation_pattern.h"

#include <cmath>

#include "analysis/horn_analysis.h"
#include "base/fixed_format.h"
#include "base/number_reader.h"
#include "base/to_float.h"

namespace zolv {
namespace {

float listed(float v, int decimals) {
  if (!std::isfinite(v)) return v;
  float back = v;
  if (parse_real(format_fixed_widening(v, 0, decimals), &back) == AnswerKind::kNumber) return back;
  return v;
}

}  // namespace

HornRecord listed_horn(const HornRecord& horn) {
  HornRecord r;
  r.s1 = listed(horn.s1, 4);
  r.d1 = listed(horn.d1, 3);
  r.alpha1 = listed(horn.alpha1, 2);
  r.r1 = listed(horn.r1, 3);
  r.s2 = listed(horn.s2, 4);
  r.d2 = listed(horn.d2, 3);
  r.alpha2 = listed(horn.alpha2, 2);
  r.r2 = listed(horn.r2, 3);
  r.g = listed(horn.g, 2);
  return r;
}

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
