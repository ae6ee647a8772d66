// The drawing a workshop makes the horn from, as an SVG document: the solid
// of a HornShell (inner surfaces, walls, flange) in H- and E-plane sections
// with the aperture's inner and outer sides, the flange's width, the
// lengths (flange, guide section, flare, overall) and the flare angles; the
// flange seen from the guide's end with its outline, holes and the guide
// opening; notes (the holes, inner and outer sizes, the wall, the general
// tolerances, and that a standard flange's dimensions are nominal); a title
// block. Lengths in mm (two decimals) or cm (three).
#ifndef ZOLV_PICTURE_WORKSHOP_DRAWING_H_
#define ZOLV_PICTURE_WORKSHOP_DRAWING_H_

#include <string>
#include <vector>

#include "geometry/horn_geometry.h"
#include "geometry/horn_shell.h"

namespace zolv {

struct WorkshopDrawingOptions {
  bool mm = true;
  std::string tolerance;  // the general tolerances, e.g. "ISO 2768-m"; none when empty
  std::vector<std::string> title_block;  // the first line in bold
};

// `shell` is make_horn_shell(geometry, options)'s.
std::string workshop_drawing_svg(const HornGeometry& geometry, const ShellOptions& options,
                                 const HornShell& shell, const WorkshopDrawingOptions& drawing);

}  // namespace zolv

#endif  // ZOLV_PICTURE_WORKSHOP_DRAWING_H_
