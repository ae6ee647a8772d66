// How far apart the steps of each flared wall fall on the model's mesh. A
// wall is a staircase there, one cell out each time it has risen a cell, and
// one that flares little steps rarely unless its rise is meshed finer (see
// kLongWallStepWavelengths).
#ifndef ZOLV_VERIFY_WALL_STEPS_H_
#define ZOLV_VERIFY_WALL_STEPS_H_

#include "base/plane.h"
#include "verify/horn_model.h"

namespace zolv {

struct WallSteps {
  float h = 0;  // wavelengths between the steps of the H-plane wall (sides at +-A/2)
  float e = 0;  // and of the E-plane wall
  float of(Plane p) const { return p == Plane::kH ? h : e; }
};

// The flare's length over the cells across each wall's rise, in wavelengths.
WallSteps wall_steps(const HornModel& model);

}  // namespace zolv

#endif  // ZOLV_VERIFY_WALL_STEPS_H_
