#include "verify/wall_steps.h"

#include <cstdio>

namespace zolv {
namespace {

// The axial run of the wall over one cell of rise, in wavelengths.
float spacing(float aperture, float guide, float length, double cells_per_wavelength) {
  const double rise = (static_cast<double>(aperture) - guide) / 2;
  if (!(rise > 0)) return 0;
  return static_cast<float>(static_cast<double>(length) / (rise * cells_per_wavelength));
}

}  // namespace

WallSteps wall_steps(const HornGeometry& horn, double cells_per_wavelength) {
  return {spacing(horn.aperture_h, horn.a, horn.flare_length, cells_per_wavelength),
          spacing(horn.aperture_e, horn.b, horn.flare_length, cells_per_wavelength)};
}

std::string long_wall_steps_caveat(const WallSteps& steps) {
  std::string walls;
  for (Plane p : {Plane::kH, Plane::kE}) {
    if (!(steps.of(p) > kLongWallStepWavelengths)) continue;
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s%c-plane wall steps out a cell only every %.2f wavelength",
                  walls.empty() ? "the " : " and the ", upper_letter(p),
                  static_cast<double>(steps.of(p)));
    walls += buf;
  }
  if (walls.empty()) return "";
  return walls +
         " on this mesh, and the levels of a horn whose wall steps that rarely moved with the "
         "mesh: those of the WR90 example's S = 0.5 horn (every 0.70 wavelength) by over a dB "
         "between lambda/28, lambda/30 and lambda/40, where horns stepping every 0.43 wavelength "
         "or less moved under half a dB; run it with --mesh-spread before trusting tenths of a "
         "dB";
}

}  // namespace zolv
