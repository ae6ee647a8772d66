// The solid of a horn of revolution (design/circular_horn.h) for making it,
// as its half-section in mm: r outward from the axis, z along it from 0 at the
// input guide's end. The cavity is a straight guide of the horn's input
// radius for `guide_length_cm`, then the horn's wall r(z) with its slots cut
// in as grooves (flat-bottomed at the slot's depth from the wall's radius at
// the slot's near edge, walls normal to the axis).
//
// The outside follows each straight piece of the wall, moved out radially by
// the deepest slot on it and then by `wall_mm` along its normal, each such
// line reaching `wall_mm` beyond its piece's ends; the outside is the highest
// of those lines at every z. So no metal between cavity and outside is
// thinner than `wall_mm`, measured from the slot bottoms; at a step or a
// bend the outside steps or turns within `wall_mm` of it. Optionally a plain
// round plate stands at the guide's end: no standard flange of circular guides
// has published dimensions to make one from.
#ifndef ZOLV_GEOMETRY_REVOLVED_SHELL_H_
#define ZOLV_GEOMETRY_REVOLVED_SHELL_H_

#include <vector>

#include "base/status.h"
#include "design/circular_horn.h"

namespace zolv {

struct SectionPoint {
  double r = 0;  // mm
  double z = 0;  // mm
};

struct RevolvedOptions {
  double wall_mm = 2;
  double guide_length_cm = 0;  // the straight input guide before the horn's z = 0
  bool plate = false;
  double plate_margin_mm = 10;  // beyond the guide's outer wall
  double plate_thickness_mm = 4;
};

struct RevolvedShell {
  // The cavity's wall from (guide radius, 0) to the aperture's rim, z never
  // decreasing; a groove is four points, two at each of its z.
  std::vector<SectionPoint> inner;
  // The outside from the end face at z = 0 (the plate's rim or the guide's
  // outer wall) to the outer rim of the aperture face, z never decreasing.
  std::vector<SectionPoint> outer;
  double plate_radius = 0;  // mm; 0 without a plate
  double plate_thickness = 0;
};

// The wedges of the STL and the OpenSCAD script's $fn: the solid turned in
// this many flat steps, whose volume is sin(2 pi / n) / (2 pi / n) of the
// true solid's, 0.99929.
inline constexpr int kRevolvedSegments = 96;

// Fails with a usage error for a wall, plate or guide length the options got
// wrong (not positive, a guide too short for the plate), and with an error
// for a horn whose data break circular_horn.h's contract (wall points out of
// order, slots overlapping, outside the wall or not deeper than its rise).
Status make_revolved_shell(const CircularHorn& horn, const RevolvedOptions& options,
                           RevolvedShell* shell);

// The closed section: the end face at z = 0, the outside up, the aperture
// face, the cavity down; counter-clockwise with r to the right and z up, no
// two consecutive points equal.
std::vector<SectionPoint> section_polygon(const RevolvedShell& shell);

// The solid's volume by Pappus's theorem, mm^3.
double revolved_volume(const std::vector<SectionPoint>& section);

}  // namespace zolv

#endif  // ZOLV_GEOMETRY_REVOLVED_SHELL_H_
