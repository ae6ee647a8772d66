/*
 * Turns a horn's inner shape into a solid with walls of even thickness, described by rings along
 * z, and refuses shapes that cannot be built. make_horn_shell converts cm to mm, finds where the
 * moved-out guide and flare walls cross, and places the outer rings there. With a standard flange
 * it first checks that outline and holes leave room for the walls, then triangulates the two flat
 * faces around the first inner and first outer ring, so those rings must exist by then.
 */
#include "geometry/horn_shell.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zolv {
namespace {

// Half size of the outer wall at z: the larger of the guide's wall and the
// flare's wall, each moved out by the wall thickness along its normal.
double outer_half(double inner_half, double slope, double junction, double wall, double z) {
  // Moving a sloped wall out by `wall` along its normal shifts it sideways by wall * sqrt(1 +
  // slope²) at a fixed z: slope 0.75 and wall 2 give 2 * 1.25 = 2.5 mm.
  const double guide = inner_half + wall;
  const double flare = inner_half + (z - junction) * slope + wall * std::sqrt(1 + slope * slope);
  return std::max(guide, flare);
}

// Where the moved guide wall and moved flare wall cross.
double corner_z(double slope, double junction, double wall) {
  // Without a slope the two walls are one line and the formula would divide by 0, so the junction
  // stands in. Otherwise they cross before it: slope 0.75 and wall 2 give 2 * 0.25 / 0.75 = 0.667
  // mm.
  if (!(slope > 0)) return junction;
  return junction - wall * (std::sqrt(1 + slope * slope) - 1) / slope;
}

// The flange's outline must hold the guide's outer walls, and every hole lie
// inside the outline and clear of those walls.
Status check_flange(const Flange& f, double hx, double hy) {
  const std::string name(f.name);
  // In a disc the corners of the wall rectangle reach furthest, hence the diagonal; in a rectangle
  // each axis is compared by itself. Walls that just touch the edge are refused.
  const bool holds =
      f.round ? std::hypot(hx, hy) < f.width / 2 : hx < f.width / 2 && hy < f.height / 2;
  if (!holds)
    return Status::Usage("the walls stand out of the " + name + " flange: make them thinner");
  for (const FlangeHole& h : f.holes) {
    const double r = h.diameter / 2;
    const bool inside =
        f.round ? std::hypot(h.x, h.y) + r <= f.width / 2
                : std::fabs(h.x) + r <= f.width / 2 && std::fabs(h.y) + r <= f.height / 2;
    // Distance from the hole's centre to the wall rectangle, 0 along an axis where the centre lies
    // within the walls' span. It must exceed the radius: for CPR-90F with hy = 12.08, the hole at
    // (7.94, 14.68) has dx = 0 and dy = 2.6 against r = 2.145 and passes, while hy = 13.08 leaves
    // 1.6 and fails.
    const double dx = std::max(0.0, std::fabs(h.x) - hx);
    const double dy = std::max(0.0, std::fabs(h.y) - hy);
    if (!inside || !(std::hypot(dx, dy) > r)) {
      return Status::Usage("the holes of the " + name +
                           " flange would cut the walls: make them thinner");
    }
  }
  return Status();
}

std::vector<Point2> circle(double x, double y, double r, int n) {
  // Stops before the full turn, so the first corner is not repeated at the end.
  std::vector<Point2> p;
  for (int i = 0; i < n; ++i) {
    const double t = 2 * std::numbers::pi * i / n;
    p.push_back({x + r * std::cos(t), y + r * std::sin(t)});
  }
  return p;
}

}  // namespace

std::vector<Point2> outline_polygon(const Flange& f) {
  if (f.round) return circle(0, 0, f.width / 2, kOutlineSegments);
  const double x = f.width / 2;
  const double y = f.height / 2;
  return {{x, -y}, {x, y}, {-x, y}, {-x, -y}};
}

std::vector<Point2> hole_polygon(const FlangeHole& h) {
  return circle(h.x, h.y, h.diameter / 2, kHoleSegments);
}

namespace {

Status flange_face(const Flange& f, const Ring& walls, FlangeFace* face) {
  std::vector<std::vector<Point2>> holes;
  for (const FlangeHole& h : f.holes) holes.push_back(hole_polygon(h));
  holes.push_back(
      {{walls.hx, -walls.hy}, {walls.hx, walls.hy}, {-walls.hx, walls.hy}, {-walls.hx, -walls.hy}});
  // The points follow the same order as the polygons given to fill_polygon, outline first and
  // walls last, so that the triangles' indices match them.
  face->points = outline_polygon(f);
  for (const auto& h : holes) face->points.insert(face->points.end(), h.begin(), h.end());
  return fill_polygon(outline_polygon(f), holes, &face->triangles);
}

}  // namespace

Status make_horn_shell(const HornGeometry& g, const ShellOptions& o, HornShell* shell) {
  const double a = 10.0 * g.a;
  const double b = 10.0 * g.b;
  const double big_a = 10.0 * g.aperture_h;
  const double big_b = 10.0 * g.aperture_e;
  const double length = 10.0 * g.flare_length;
  const double junction = 10.0 * g.guide_length;
  const double top = junction + length;
  const double t = o.wall;
  // The conditions are written as negated comparisons so that NaN is refused too.
  if (!(t > 0) || !std::isfinite(t)) return Status::Usage("the wall must be thicker than 0 mm");
  if (!(length > 0) || !(big_a >= a) || !(big_b >= b) || !std::isfinite(top)) {
    return Status::Error("the design has no flare to model (aperture not larger than the guide)");
  }
  if (o.flange && (!(o.flange_margin > 0) || !(o.flange_thickness > 0))) {
    return Status::Usage("the flange must stand out and be thicker than 0 mm");
  }
  const double slope_h = (big_a - a) / (2 * length);
  const double slope_e = (big_b - b) / (2 * length);
  // The x and y walls bend at different heights when their slopes differ. Up to c1 both follow the
  // guide, from c2 on both follow the flare.
  const double c1 = std::min(corner_z(slope_h, junction, t), corner_z(slope_e, junction, t));
  const double c2 = std::max(corner_z(slope_h, junction, t), corner_z(slope_e, junction, t));
  const bool any_flange = o.flange || o.standard != nullptr;
  const double start = o.standard ? o.standard->thickness
                       : o.flange ? static_cast<double>(o.flange_thickness)
                                  : 0.0;
  // Keeps the outer rings in ascending z: the first bend must lie beyond the flange, or beyond z =
  // 0 without one.
  if (!(c1 > start)) {
    return Status::Usage("the guide section is too short for the " +
                         std::string(any_flange ? "flange and the walls" : "walls"));
  }
  if (o.standard != nullptr) {
    ZOLV_RETURN_IF_ERROR(check_flange(*o.standard, a / 2 + t, b / 2 + t));
  }
  shell->flange = o.standard;

  auto outer_at = [&](double z) {
    return Ring{z, outer_half(a / 2, slope_h, junction, t, z),
                outer_half(b / 2, slope_e, junction, t, z)};
  };
  shell->inner = {{0, a / 2, b / 2}, {junction, a / 2, b / 2}, {top, big_a / 2, big_b / 2}};
  shell->outer.clear();
  // A standard flange takes precedence over the plain one and adds no rings of its own, which
  // leaves the outer walls starting at its back.
  if (o.flange && o.standard == nullptr) {
    const double fx = a / 2 + t + o.flange_margin;
    const double fy = b / 2 + t + o.flange_margin;
    shell->outer.push_back({0, fx, fy});
    shell->outer.push_back({start, fx, fy});
  }
  for (double z : {start, c1, c2, top}) {
    // Equal corners (equal slopes, or no flare in a plane) make one ring.
    if (!shell->outer.empty() && shell->outer.back().z == z &&
        shell->outer.back().hx == outer_at(z).hx && shell->outer.back().hy == outer_at(z).hy) {
      continue;
    }
    shell->outer.push_back(outer_at(z));
  }
  // The front face surrounds the guide's opening at z = 0, the back face the outer walls at the
  // plate's thickness.
  if (o.standard != nullptr) {
    ZOLV_RETURN_IF_ERROR(flange_face(*o.standard, shell->inner.front(), &shell->front));
    ZOLV_RETURN_IF_ERROR(flange_face(*o.standard, shell->outer.front(), &shell->back));
  }
  return Status();
}

}  // namespace zolv
