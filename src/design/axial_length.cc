/*
 * Finds a horn's axial length from first-plane values alone, working in double but rounding the
 * half-angle to float before taking its tangent.
 */
#include "design/axial_length.h"

#include <cmath>

#include "base/to_float.h"

namespace zolv {

float axial_length(const DesignSetup& setup, const HornRecord& horn) {
  const double wl = setup.wl;
  const auto alpha1 = to_float(2.0 * std::atan(2.0 * horn.s1 * wl / horn.d1));
  const double flare = static_cast<double>(horn.d1) - setup.guide_side(setup.first);
  return to_float(flare / (2.0 * std::tan(static_cast<double>(alpha1))));
}

}  // namespace zolv
