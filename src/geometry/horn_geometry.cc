/*
 * Gathers one horn's inner shape in cm; plane_of sorts out which values are H and which E, because
 * the record keeps them in design order.
 */
#include "geometry/horn_geometry.h"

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

}  // namespace zolv
