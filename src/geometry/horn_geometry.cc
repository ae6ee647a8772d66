#include "geometry/horn_geometry.h"

#include <cmath>
#include <limits>

#include "base/plane.h"
#include "base/to_float.h"
#include "design/axial_length.h"

namespace zolv {

HornGeometry horn_geometry(const DesignSetup& setup, const HornRecord& horn, float guide_length) {
  const bool h_first = setup.first == Plane::kH;
  HornGeometry g;
  g.a = setup.in.a;
  g.b = setup.in.b;
  g.aperture_h = h_first ? horn.d1 : horn.d2;
  g.aperture_e = h_first ? horn.d2 : horn.d1;
  g.alpha_h = h_first ? horn.alpha1 : horn.alpha2;
  g.alpha_e = h_first ? horn.alpha2 : horn.alpha1;
  g.flare_length = axial_length(setup, horn);
  g.guide_length = guide_length;
  return g;
}

float guide_wavelength(float wl, float a) {
  const double r = wl / (2.0 * a);
  if (!(r < 1)) return std::numeric_limits<float>::quiet_NaN();
  return to_float(wl / std::sqrt(1 - r * r));
}

}  // namespace zolv
