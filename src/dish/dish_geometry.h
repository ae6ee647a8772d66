// The reflector a feed illuminates, and the angles under which the feed sees
// it. A prime-focus paraboloid is fixed by F/D and D; an offset one by the
// clearance h between the axis and its near rim as well; a Cassegrain one by
// the magnification M = (e + 1) / (e - 1) of its hyperboloid. The feed is
// judged against the paraboloid it sees: for an offset dish the symmetric one
// of half-angle (upper - lower) / 2 about the tilted feed axis (its
// efficiencies then come from the true geometry, see offset_dish.h), for a
// Cassegrain dish the equivalent paraboloid of focal length M f.
// A Cassegrain dish's hyperboloid has eccentricity e = (M + 1) / (M - 1); its
// rim seen at the main half-angle theta0 from the main focus and at the edge
// angle theta_f from the feed, so with subreflector diameter Ds the foci lie
// Ds/2 (1 / sin theta0 + 1 / sin theta_f) apart (their ray paths' axial
// parts add up), and the feed's phase centre f minus that in front of the
// main vertex. Ds is given, or a tenth of D.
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
  std::optional<float> sub_diameter_cm;   // its subreflector's; else a tenth of D
};

// The subreflector's diameter when none is given, over the main diameter.
inline constexpr double kSubDiameterShare = 0.1;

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
  float focal_cm = 0;
  // The reflector's depth: from the plane of its rim to the deepest point,
  // square to that plane.
  float depth_cm = 0;
  // A Cassegrain dish: the hyperboloid's eccentricity, the distance between
  // its foci, its diameter and its vertex's distance from the main focus,
  // and the feed's phase centre from the main vertex (towards the focus).
  float eccentricity = 0, foci_cm = 0, sub_diameter_cm = 0, sub_vertex_cm = 0;
  float feed_from_vertex_cm = 0;
};

// -20 log10((1 + cos theta) / 2): how much further the rim at theta lies
// from the focus than the vertex, in dB.
double space_loss_db(double theta_deg);

// The usage error names the option of the value out of range.
Status dish_geometry(const Reflector& reflector, DishGeometry* geometry);

// Where a feed's aperture distance_cm from the focal point towards the dish
// sits: from the vertex along the axis (of the parent paraboloid, for an
// offset dish, whose feed is tilted by tilt_deg) and off the axis, cm.
struct FeedPlace {
  double focal_cm = 0;  // F/D times D
  double from_vertex_cm = 0;
  double off_axis_cm = 0;
};
FeedPlace feed_place(const DishGeometry& g, const Reflector& r, double distance_cm);

// The F/D of a dish of focal length focal_cm and diameter diameter_cm.
float focal_f_over_d(float focal_cm, float diameter_cm);

}  // namespace zolv

#endif  // ZOLV_DISH_DISH_GEOMETRY_H_
