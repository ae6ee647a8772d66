#include "geometry/horn_geometry.h"

#include <cmath>
#include <limits>

#include "base/plane.h"
#include "base/to_float.h"
#include "design/axial_length.h"

namespace zolv {

HornGeometry horn_geometry(const DesignSetup& setup, const HornRecord& horn, float guide_length) {
  const PlaneValues h = plane_of(horn, setup.first, Plane::kH);
  const PlaneValues e = plane_of(horn, setup.first, Plane::kE);
  HornGeometry g;
  g.a = setup.in.a;
  g.b = setup.in.b;
  g.aperture_h = h.side;
  g.aperture_e = e.side;
  g.alpha_h = h.alpha;
  g.alpha_e = e.alpha;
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
