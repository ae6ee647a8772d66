// The reflector a feed illuminates, and the angles under which the feed sees
// it. A prime-focus paraboloid is fixed by F/D and D; an offset one by the
// clearance h between the axis and its near rim as well; a Cassegrain one by
// the magnification M = (e + 1) / (e - 1) of its hyperboloid. The feed is
// judged against the paraboloid it sees: for an offset dish the symmetric one
// of half-angle (upper - lower) / 2 about the tilted feed axis, for a
// Cassegrain dish the equivalent paraboloid of focal length M f.
#ifndef ZOLV_DISH_DISH_GEOMETRY_H_
#define ZOLV_DISH_DISH_GEOMETRY_H_

#include <optional>

#include "base/status.h"

namespace zolv {

struct Reflector {
  float f_over_d = 0;
  float diameter_cm = 0;
  std::optional<float> offset_height_cm;  // an offset dish
  std::optional<float> magnification;     // a Cassegrain dish
};

enum class ReflectorKind { kPrimeFocus, kOffset, kCassegrain };

struct DishGeometry {
  ReflectorKind kind = ReflectorKind::kPrimeFocus;
  float subtended_deg = 0;        // half-angle of the paraboloid from its focus (prime, Cassegrain)
  float edge_deg = 0;             // the half-angle the feed must fill
  float equivalent_f_over_d = 0;  // of the paraboloid the feed sees
  float space_loss_db = 0;        // at the edge angle, of that paraboloid
  // An offset dish: the rims' angles from the axis, the feed's tilt, and the
  // space loss at each rim.
  float upper_deg = 0, lower_deg = 0, tilt_deg = 0;
  float upper_loss_db = 0, lower_loss_db = 0;
};

// -20 log10((1 + cos theta) / 2): how much further the rim at theta lies
// from the focus than the vertex, in dB.
double space_loss_db(double theta_deg);

// The usage error names the option of the value out of range.
Status dish_geometry(const Reflector& reflector, DishGeometry* geometry);

}  // namespace zolv

#endif  // ZOLV_DISH_DISH_GEOMETRY_H_
