// The horn of horn_shell.h as a parametric OpenSCAD script: every dimension
// is a named variable at the top (mm), and the shell is built from them, so
// changing the wall, the guide length or the aperture gives the same kind of
// solid as the STL for those values.
#ifndef ZOLV_GEOMETRY_SCAD_FILE_H_
#define ZOLV_GEOMETRY_SCAD_FILE_H_

#include <string>
#include <string_view>

#include "geometry/horn_geometry.h"
#include "geometry/horn_shell.h"

namespace zolv {

// `comment` lines (separated by '\n') head the script as // comments.
std::string scad_file(const HornGeometry& geometry, const ShellOptions& options,
                      std::string_view comment);

}  // namespace zolv

#endif  // ZOLV_GEOMETRY_SCAD_FILE_H_
