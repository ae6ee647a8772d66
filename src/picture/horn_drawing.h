// A dimensioned drawing of one horn as an SVG document, all views to one
// scale: the H-plane section (guide width a, aperture A, flare angle alpha H),
// the E-plane section (b, B, alpha E), both with the guide and axial lengths,
// a front view of the aperture with the guide opening behind it, a scale bar
// in cm, and a title block.
#ifndef ZOLV_PICTURE_HORN_DRAWING_H_
#define ZOLV_PICTURE_HORN_DRAWING_H_

#include <string>
#include <vector>

#include "geometry/horn_geometry.h"

namespace zolv {

// `title_block` lines are shown in the title block, the first in bold.
std::string horn_drawing_svg(const HornGeometry& geometry,
                             const std::vector<std::string>& title_block);

}  // namespace zolv

#endif  // ZOLV_PICTURE_HORN_DRAWING_H_
