#include "verify/wall_steps.h"

#include <algorithm>

namespace zolv {
namespace {

// The axial run of the wall over one cell of its rise from `guide` to
// `aperture` (half sides, mm) on `lines`, in wavelengths.
float spacing(const std::vector<double>& lines, double guide, double aperture, double length,
              double wavelength) {
  const auto cells = std::count_if(lines.begin(), lines.end(), [&](double l) {
    return l > guide + 1e-9 && l <= aperture + 1e-9;
  });
  if (cells == 0) return 0;
  return static_cast<float>(length / static_cast<double>(cells) / wavelength);
}

}  // namespace

WallSteps wall_steps(const HornModel& model) {
  if (model.lines[0].empty()) return {};
  const double length = model.horn.flare_length * 10.0;
  return {
      spacing(model.lines[0], model.a / 2, model.horn.aperture_h * 5.0, length, model.wavelength),
      spacing(model.lines[1], model.b / 2, model.horn.aperture_e * 5.0, length, model.wavelength)};
}

}  // namespace zolv
