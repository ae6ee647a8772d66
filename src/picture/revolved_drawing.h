// The drawing a workshop makes a horn of revolution from, as an SVG document
// (A4 landscape): the solid's half-section in mm (the section above the
// axis, the outside seen below it) with its lengths and diameters; a table of
// the wall's points and one of the slots (position from the guide's end,
// width, depth, bottom diameter); the plate, or the guide's end; notes (how
// slots are cut, the wall, that no standard circular flange is drawn, the
// general tolerances); a title block. Lengths in mm, two decimals.
#ifndef ZOLV_PICTURE_REVOLVED_DRAWING_H_
#define ZOLV_PICTURE_REVOLVED_DRAWING_H_

#include <string>
#include <vector>

#include "design/circular_horn.h"
#include "geometry/revolved_shell.h"

namespace zolv {

struct RevolvedDrawingOptions {
  double wall_mm = 2;                    // as the shell was made
  std::string tolerance;                 // the general tolerances; none when empty
  std::vector<std::string> title_block;  // the first line in bold
};

// `shell` is make_revolved_shell(horn, ...)'s.
std::string revolved_drawing_svg(const CircularHorn& horn, const RevolvedShell& shell,
                                 const RevolvedDrawingOptions& drawing);

}  // namespace zolv

#endif  // ZOLV_PICTURE_REVOLVED_DRAWING_H_
