// The design of one smooth-walled pyramidal horn for one phase-error value S1
// of the first plane. The first plane's aperture follows from its normalised
// aperture u1; the second plane's phase error is then sought on the
// SecondPlaneCurve so that both flares meet the waveguide at the same axial
// length. Pure computation: the caller lays out and stores the result.
#ifndef ZOLV_DESIGN_HORN_DESIGN_H_
#define ZOLV_DESIGN_HORN_DESIGN_H_

#include <optional>

#include "design/design_setup.h"
#include "design/horn_record.h"

namespace zolv {

// Passes of the second-plane iteration after which a design is given up.
inline constexpr int kMaxDesignPasses = 1000;

struct HornDesign {
  HornRecord horn;
  float spillover = 0;  // G - ET, dBi
};

// Plane `plane` of a horn designed in `setup`.
inline PlaneValues plane_values(const DesignSetup& setup, const HornRecord& horn, Plane plane) {
  return plane_of(horn, setup.first, plane);
}

// No design when no tabulated phase error of the second plane fits, when the
// iteration does not settle, or when a formula has no finite value.
std::optional<HornDesign> design_horn(const DesignSetup& setup, const SecondPlaneCurve& curve,
                                      float u1, float s1);

// The aperture u of the first plane for a typed S, read off the FirstPlaneCurve
// (extrapolated outside 0.1 to 1.0).
std::optional<float> first_plane_u(const FirstPlaneCurve& curve, float s);

}  // namespace zolv

#endif  // ZOLV_DESIGN_HORN_DESIGN_H_
