// Whether a design is a horn at all. The design's formulas give numbers for
// any inputs, and where the tables' curves are stretched they give flares
// wider than a right angle, negative lengths or an aperture smaller than the
// guide it flares from. The verdict lists what is wrong; an empty list is a
// horn. Computed once here, laid out by the commands.
#ifndef ZOLV_DESIGN_HORN_VERDICT_H_
#define ZOLV_DESIGN_HORN_VERDICT_H_

#include <optional>
#include <vector>

#include "base/plane.h"
#include "design/design_setup.h"
#include "design/horn_design.h"

namespace zolv {

// Beyond this a horn is no object anyone builds (the largest horns made are
// tens of metres long); float results there come from stretched curves.
inline constexpr float kLargestHornCm = 1e5f;  // 1 km

enum class HornDefect {
  kNotFinite,           // the value has no finite value
  kNegativeS,           // S below 0
  kAperture,            // aperture side not above 0
  kApertureBelowGuide,  // aperture side below the guide side it flares from
  kFlareAngle,          // flare half-angle not between 0 and 90 degrees
  kSlantLength,         // slant length not above 0
  kAxialLength,         // axial length not above 0
  kNegativeGain,        // gain below 0 dBi
  kTooLarge,            // a length above kLargestHornCm
};

// Which value: a plane's S, aperture, flare or slant, or the horn's axial
// length or gain (no plane).
enum class HornValue { kS, kAperture, kFlare, kSlant, kAxialLength, kGain };

struct HornFault {
  HornDefect defect;
  HornValue value_of;
  std::optional<Plane> plane;  // none for the axial length and the gain
  float value = 0;             // the offending value
  float limit = 0;             // the guide side for kApertureBelowGuide
};

struct HornVerdict {
  std::vector<HornFault> faults;  // in the order plane H, plane E, then the whole horn
  bool ok() const { return faults.empty(); }
};

// The verdict on `design`, a design of the run of `setup` (its core values,
// before any rounding).
HornVerdict horn_verdict(const DesignSetup& setup, const HornDesign& design);

}  // namespace zolv

#endif  // ZOLV_DESIGN_HORN_VERDICT_H_
