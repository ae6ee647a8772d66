// The inner shape of one designed horn, in cm: a straight rectangular guide
// of a x b and `guide_length`, then a pyramidal flare whose four plane walls
// meet the aperture A x B at `flare_length` from the guide's mouth.
#ifndef ZOLV_GEOMETRY_HORN_GEOMETRY_H_
#define ZOLV_GEOMETRY_HORN_GEOMETRY_H_

#include "design/design_setup.h"
#include "design/horn_record.h"

namespace zolv {

struct HornGeometry {
  float a = 0;             // guide width, H plane
  float b = 0;             // guide height, E plane
  float aperture_h = 0;    // A
  float aperture_e = 0;    // B
  float flare_length = 0;  // axial, guide mouth to aperture
  float alpha_h = 0;       // flare half-angles as designed, degrees
  float alpha_e = 0;
  float guide_length = 0;
};

// The flare length is the horn's axial length (see axial_length).
HornGeometry horn_geometry(const DesignSetup& setup, const HornRecord& horn, float guide_length);

}  // namespace zolv

#endif  // ZOLV_GEOMETRY_HORN_GEOMETRY_H_
