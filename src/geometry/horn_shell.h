// The solid horn for making it, in mm: a shell of plane walls `wall` thick
// around the inner surfaces of a HornGeometry, optionally with a plain
// rectangular flange at the guide's end. The axis is z, from 0 at the guide's
// end to the aperture; the H plane is x-z, the E plane y-z.
//
// The shell is described by rectangular cross-sections ("rings") along z, the
// walls running straight between consecutive rings. The outer walls are the
// inner ones moved out by `wall` along their normals, so the outer rings sit
// where those offset planes cross (just before the guide's mouth, one place
// for the x walls, one for the y walls). Two consecutive rings at the same z
// make a flat step (the flange's face).
#ifndef ZOLV_GEOMETRY_HORN_SHELL_H_
#define ZOLV_GEOMETRY_HORN_SHELL_H_

#include <string>
#include <vector>

#include "base/status.h"
#include "geometry/horn_geometry.h"

namespace zolv {

struct ShellOptions {
  float wall = 2;  // mm
  bool flange = false;
  float flange_margin = 10;    // mm beyond the guide's outer walls, each side
  float flange_thickness = 4;  // mm
};

struct Ring {
  double z = 0;   // mm
  double hx = 0;  // half width, mm
  double hy = 0;  // half height, mm
};

struct HornShell {
  std::vector<Ring> inner;  // z ascending, first and last at the shell's ends
  std::vector<Ring> outer;  // same first and last z
};

// Fails when the shape cannot be made: a wall or flange that is not positive,
// or a guide too short for the flange and the walls' corner, is a usage error
// (the options asked for it); an aperture smaller than the guide a failure.
Status make_horn_shell(const HornGeometry& geometry, const ShellOptions& options, HornShell* shell);

}  // namespace zolv

#endif  // ZOLV_GEOMETRY_HORN_SHELL_H_
