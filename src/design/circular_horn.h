// One designed horn of revolution (conical, dual-mode or corrugated) as plain
// data: what its far field, its solid, its drawing and its full-wave model are
// all made from. Lengths in cm, along the axis z from the mouth of the input
// guide (z = 0). The inner wall is the radius r(z), straight between
// successive points; a step is two points at one z. Slots are cut radially
// outwards from the wall between z and z + width, to the depth given there.
#ifndef ZOLV_DESIGN_CIRCULAR_HORN_H_
#define ZOLV_DESIGN_CIRCULAR_HORN_H_

#include <vector>

namespace zolv {

enum class HornFamily { kPyramidal, kConical, kDualMode, kCorrugated };

struct WallPoint {
  double z_cm = 0;
  double r_cm = 0;
};

struct WallSlot {
  double z_cm = 0;      // the slot's edge nearer the throat
  double width_cm = 0;  // along z
  double depth_cm = 0;  // radially, from the wall's radius at z
};

struct CircularHorn {
  HornFamily family = HornFamily::kConical;
  double freq_ghz = 0;
  double guide_diameter_cm = 0;     // input circular guide, inner
  double aperture_diameter_cm = 0;  // inner, at the last wall point
  double slant_length_cm = 0;       // the flare's apex to the aperture rim
  // First point at z = 0 and the guide's radius, last at the aperture;
  // z never decreases.
  std::vector<WallPoint> wall;
  std::vector<WallSlot> slots;  // empty for a smooth wall; z increasing
};

}  // namespace zolv

#endif  // ZOLV_DESIGN_CIRCULAR_HORN_H_
