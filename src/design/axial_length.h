// The length of a designed horn along its axis, from the guide mouth to the
// aperture. The first plane fixes it; the second plane was solved to flare
// over the same length. Tables, drawings, solid models and the full-wave
// model all take it from here.
#ifndef ZOLV_DESIGN_AXIAL_LENGTH_H_
#define ZOLV_DESIGN_AXIAL_LENGTH_H_

#include "design/design_setup.h"
#include "design/horn_record.h"

namespace zolv {

// cm: (D1 - w1) / 2 over the tangent of the first plane's flare half-angle,
// that angle formed as the design forms it from S1 and D1 (not from the
// degrees the horn keeps). `horn` is a horn of the run of `setup`.
float axial_length(const DesignSetup& setup, const HornRecord& horn);

}  // namespace zolv

#endif  // ZOLV_DESIGN_AXIAL_LENGTH_H_
