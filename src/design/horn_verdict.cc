/*
 * Judges a finished design by testing its numbers one after another and collecting each fault
 * found. horn_verdict sends both planes through check_plane, then tests the axial length and the
 * gain of the whole horn. The Faults helper is shared by these steps and appends to the verdict's
 * own list, so the order of the calls is the order of the faults.
 */
#include "design/horn_verdict.h"

#include <cmath>

#include "design/axial_length.h"

namespace zolv {
namespace {

struct Faults {
  // Points into the verdict being built, which must outlive this helper; the const methods can
  // still append through it.
  std::vector<HornFault>* list;

  // False when `v` has no finite value (then said so, and nothing else is
  // checked of it).
  bool finite(HornValue what, std::optional<Plane> plane, float v) const {
    if (std::isfinite(v)) return true;
    list->push_back({HornDefect::kNotFinite, what, plane, v, 0});
    return false;
  }
  void add(HornDefect d, HornValue what, std::optional<Plane> plane, float v,
           float limit = 0) const {
    list->push_back({d, what, plane, v, limit});
  }
};

void check_plane(const DesignSetup& setup, const HornRecord& h, Plane p, const Faults& f) {
  // The record is numbered by design order, not by plane: with E first, d1 is the E aperture and
  // d2 the H aperture.
  const bool first = p == setup.first;
  const float s = first ? h.s1 : h.s2;
  const float side = first ? h.d1 : h.d2;
  const float alpha = first ? h.alpha1 : h.alpha2;
  const float slant = first ? h.r1 : h.r2;
  const float guide = setup.guide_side(p);
  if (f.finite(HornValue::kS, p, s) && s < 0) f.add(HornDefect::kNegativeS, HornValue::kS, p, s);
  if (f.finite(HornValue::kAperture, p, side)) {
    // One fault at most per aperture: a side of 0 is reported as no aperture, not also as smaller
    // than the guide. A side equal to the guide's passes here.
    if (!(side > 0)) {
      f.add(HornDefect::kAperture, HornValue::kAperture, p, side);
    } else if (side < guide) {
      f.add(HornDefect::kApertureBelowGuide, HornValue::kAperture, p, side, guide);
    } else if (side > kLargestHornCm) {
      f.add(HornDefect::kTooLarge, HornValue::kAperture, p, side);
    }
  }
  if (f.finite(HornValue::kFlare, p, alpha) && !(alpha > 0 && alpha < 90)) {
    f.add(HornDefect::kFlareAngle, HornValue::kFlare, p, alpha);
  }
  if (f.finite(HornValue::kSlant, p, slant)) {
    if (!(slant > 0)) {
      f.add(HornDefect::kSlantLength, HornValue::kSlant, p, slant);
    } else if (slant > kLargestHornCm) {
      f.add(HornDefect::kTooLarge, HornValue::kSlant, p, slant);
    }
  }
}

}  // namespace

HornVerdict horn_verdict(const DesignSetup& setup, const HornDesign& design) {
  HornVerdict v;
  const Faults f{&v.faults};
  const HornRecord& h = design.horn;
  // H goes before E whichever plane was designed first.
  check_plane(setup, h, Plane::kH, f);
  check_plane(setup, h, Plane::kE, f);
  // Computed even when a plane has faults, so one bad value can show up twice: a NaN first
  // aperture also makes this length NaN.
  const float length = axial_length(setup, h);
  if (f.finite(HornValue::kAxialLength, std::nullopt, length)) {
    if (!(length > 0)) {
      f.add(HornDefect::kAxialLength, HornValue::kAxialLength, std::nullopt, length);
    } else if (length > kLargestHornCm) {
      f.add(HornDefect::kTooLarge, HornValue::kAxialLength, std::nullopt, length);
    }
  }
  if (f.finite(HornValue::kGain, std::nullopt, h.g) && h.g < 0) {
    f.add(HornDefect::kNegativeGain, HornValue::kGain, std::nullopt, h.g);
  }
  return v;
}

}  // namespace zolv
