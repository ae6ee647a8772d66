// How far apart the steps of each flared wall fall on the mesh. A wall is a
// staircase there, one cell out each time it has risen a cell, and one that
// flares little steps rarely. Measured at lambda/30 and again at lambda/40:
// nine horns whose walls step every 0.43 wavelength or less moved by at most
// 0.47 dB at their design angles; the WR90 example's S = 0.5 horn, whose H
// wall (2.7 degrees) steps every 0.70 wavelength, moved by 1.2 dB, and by
// 0.6 to 1.3 dB, back and forth, between lambda/28, lambda/30 and lambda/32.
#ifndef ZOLV_VERIFY_WALL_STEPS_H_
#define ZOLV_VERIFY_WALL_STEPS_H_

#include <string>

#include "base/plane.h"
#include "geometry/horn_geometry.h"

namespace zolv {

// Beyond this spacing, in free-space wavelengths, a run says its levels may
// move with the mesh.
inline constexpr double kLongWallStepWavelengths = 0.5;

struct WallSteps {
  float h = 0;  // wavelengths between the steps of the H-plane wall (sides at +-A/2)
  float e = 0;  // and of the E-plane wall
  float of(Plane p) const { return p == Plane::kH ? h : e; }
};

// On a mesh of `cells_per_wavelength` cells along the wall's rise.
WallSteps wall_steps(const HornGeometry& horn, double cells_per_wavelength);

// Empty, or the clause (lower case, no full stop) that says which walls step
// further apart than kLongWallStepWavelengths and what that does to the levels.
std::string long_wall_steps_caveat(const WallSteps& steps);

}  // namespace zolv

#endif  // ZOLV_VERIFY_WALL_STEPS_H_
