// The solid horn for making it, in mm: a shell of plane walls `wall` thick
// around the inner surfaces of a HornGeometry, optionally with a plain
// rectangular flange or a standard one (flanges.h) at the guide's end. The axis is z, from 0 at the
// guide's end to the aperture; the H plane is x-z, the E plane y-z.
//
// The shell is described by rectangular cross-sections ("rings") along z, the
// walls running straight between consecutive rings. The outer walls are the
// inner ones moved out by `wall` along their normals, so the outer rings sit
// where those offset planes cross (just before the guide's mouth, one place
// for the x walls, one for the y walls). Two consecutive rings at the same z
// make a flat step (the plain flange's face). A standard flange is a plate of
// its outline with its holes through it, from z = 0 to its thickness, where
// the outer rings start.
#ifndef ZOLV_GEOMETRY_HORN_SHELL_H_
#define ZOLV_GEOMETRY_HORN_SHELL_H_

#include <array>
#include <string>
#include <vector>

#include "base/status.h"
#include "geometry/flanges.h"
#include "geometry/horn_geometry.h"
#include "geometry/polygon_fill.h"

namespace zolv {

struct ShellOptions {
  float wall = 2;  // mm
  bool flange = false;
  float flange_margin = 10;          // mm beyond the guide's outer walls, each side
  float flange_thickness = 4;        // mm
  const Flange* standard = nullptr;  // instead of the plain flange
};

struct Ring {
  double z = 0;   // mm
  double hx = 0;  // half width, mm
  double hy = 0;  // half height, mm
};

// A flange's flat face cut into triangles: its corners (the outline's, then
// each hole's, then the rectangle of the walls it meets) and triangles of
// them, counter-clockwise from +z.
struct FlangeFace {
  std::vector<Point2> points;
  std::vector<std::array<int, 3>> triangles;
};

struct HornShell {
  std::vector<Ring> inner;         // z ascending, first and last at the shell's ends
  std::vector<Ring> outer;         // same last z; the first at the standard flange's back
  const Flange* flange = nullptr;  // the standard flange, or none
  FlangeFace front;                // its face at z = 0, around the guide's opening
  FlangeFace back;                 // its face at its thickness, around the outer walls
};

// The segments of the polygons that stand for the round outlines and holes:
// the STL's, the OpenSCAD script's ($fn) and the drawing's.
inline constexpr int kHoleSegments = 32;
inline constexpr int kOutlineSegments = 96;

// The flange's outline counter-clockwise from +z: a rectangle, or a polygon
// of kOutlineSegments corners on the circle, the first on +x.
std::vector<Point2> outline_polygon(const Flange& flange);
// A hole as a polygon of kHoleSegments corners on its circle, the first on
// +x, counter-clockwise.
std::vector<Point2> hole_polygon(const FlangeHole& hole);

// Fails when the shape cannot be made: a wall or flange that is not positive,
// a guide too short for the flange and the walls' corner, or a standard flange
// whose outline or holes clash with the wall, is a usage error (the options
// asked for it); an aperture smaller than the guide a failure.
Status make_horn_shell(const HornGeometry& geometry, const ShellOptions& options, HornShell* shell);

}  // namespace zolv

#endif  // ZOLV_GEOMETRY_HORN_SHELL_H_
