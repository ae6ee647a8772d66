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

// The horn whose first plane has side d1 (cm) and phase error s1 and whose
// second plane has side d2 and phase error s2: flare angles, slant lengths and
// gain formed as design_horn forms them. The caller has chosen the sides so
// that both planes meet the guide at one axial length. None when a formula has
// no finite value.
std::optional<HornDesign> horn_of_sides(const DesignSetup& setup, float s1, float d1, float s2,
                                        float d2);

// The phase error that a second plane of side d2 (cm) takes when it flares
// over the axial length of the first plane (side d1, phase error s1). None
// when a formula has no finite value (d2 on the guide's side).
std::optional<float> second_plane_s(const DesignSetup& setup, float s1, float d1, float d2);

// The aperture u of the first plane for a typed S, read off the FirstPlaneCurve
// (extrapolated outside 0.1 to 1.0).
std::optional<float> first_plane_u(const FirstPlaneCurve& curve, float s);

}  // namespace zolv

#endif  // ZOLV_DESIGN_HORN_DESIGN_H_
