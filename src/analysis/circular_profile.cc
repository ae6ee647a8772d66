/*
 * Builds the wall outlines, and for corrugated horns the slots, from a few lengths and radii.
 * Slant, flare angle and phase error are converted into each other by the right triangle of apex,
 * axis and rim. Walls are lists of points from the guide at z 0 outwards, so the last point is the
 * aperture. corrugated_horn starts from cone_horn's two-point wall and cuts its slots along it.
 */
#include "analysis/circular_profile.h"

#include <algorithm>
#include <cmath>

#include "analysis/circular_modes.h"
#include "tables/waveguides.h"

namespace zolv {
namespace {

double wavelength_of(double freq_ghz) { return kLightCmPerNs / freq_ghz; }

// The cone's length from radius r0 to r1 at half-angle `flare`.
double cone_length(double r0, double r1, double flare) { return (r1 - r0) / std::tan(flare); }

}  // namespace

// A slant shorter than the radius is held at 90 degrees. An infinite slant gives 0, for which
// cone_length has no finite answer.
double flare_angle(double aperture_radius_cm, double slant_cm) {
  return std::asin(std::min(1.0, aperture_radius_cm / slant_cm));
}

double slant_for_phase_error(double aperture_radius_cm, double s_wl, double wl_cm) {
  // L - R = s wl and L^2 - R^2 = a^2 give L + R = a^2 / (s wl).
  const double d = s_wl * wl_cm;
  // Radius 4, s 0.5 and wavelength 4 give d = 2 and a slant of (8 + 2) / 2 = 5; the apex is then 3
  // behind and 5 - 3 = 2. Needs d above 0 and no greater than the radius.
  return (aperture_radius_cm * aperture_radius_cm / d + d) / 2;
}

// The inverse of slant_for_phase_error: radius 4, slant 5 and wavelength 4 give 16 / (5 + 3) / 4 =
// 0.5. A finite slant must be at least the radius for the root to be real.
double phase_error_wl(double aperture_radius_cm, double slant_cm, double wl_cm) {
  if (!std::isfinite(slant_cm)) return 0;
  const double a = aperture_radius_cm;
  // L - sqrt(L^2 - a^2), written to keep its digits for a long slant.
  return a * a / (slant_cm + std::sqrt(slant_cm * slant_cm - a * a)) / wl_cm;
}

CircularHorn cone_horn(HornFamily family, double freq_ghz, double guide_diameter_cm,
                       double aperture_radius_cm, double slant_cm) {
  CircularHorn h;
  h.family = family;
  h.freq_ghz = freq_ghz;
  h.guide_diameter_cm = guide_diameter_cm;
  h.aperture_diameter_cm = 2 * aperture_radius_cm;
  h.slant_length_cm = slant_cm;
  const double r0 = guide_diameter_cm / 2;
  const double length =
      cone_length(r0, aperture_radius_cm, flare_angle(aperture_radius_cm, slant_cm));
  h.wall = {{0, r0}, {length, aperture_radius_cm}};
  return h;
}

int converter_slots() {
  return static_cast<int>(std::lround(kConverterWavelengths * kSlotsPerWavelength));
}

CircularHorn dual_mode_horn(double freq_ghz, double guide_diameter_cm, const DualModeThroat& throat,
                            double phasing_cm, double aperture_radius_cm, double slant_cm) {
  CircularHorn h;
  h.family = HornFamily::kDualMode;
  h.freq_ghz = freq_ghz;
  h.guide_diameter_cm = guide_diameter_cm;
  h.aperture_diameter_cm = 2 * aperture_radius_cm;
  h.slant_length_cm = slant_cm;
  const double r0 = guide_diameter_cm / 2;
  // A throat narrower than the guide is widened to it; the taper then has no length and its point
  // is left out.
  const double r1 = std::max(r0, throat.radius_cm);
  const double z1 = r1 > r0 ? cone_length(r0, r1, kThroatTaper) : 0;
  const double r2 = throat.step_radius_cm;
  h.wall = {{0, r0}};
  if (z1 > 0) h.wall.push_back({z1, r1});
  // Two points at the same z make the abrupt step. Guide diameter 3, throat 1.5, step 2.2 and
  // phasing 2 give (0, 1.5), (0, 2.2), (2, 2.2).
  h.wall.push_back({z1, r2});
  h.wall.push_back({z1 + phasing_cm, r2});
  // Without this test a horn that ends at the step radius, which may have an infinite slant, would
  // reach cone_length with angle 0.
  if (aperture_radius_cm > r2) {
    const double flare = flare_angle(aperture_radius_cm, slant_cm);
    h.wall.push_back(
        {z1 + phasing_cm + cone_length(r2, aperture_radius_cm, flare), aperture_radius_cm});
  }
  return h;
}

CircularHorn corrugated_horn(double freq_ghz, double guide_diameter_cm, double aperture_radius_cm,
                             double slant_cm) {
  CircularHorn h =
      cone_horn(HornFamily::kCorrugated, freq_ghz, guide_diameter_cm, aperture_radius_cm, slant_cm);
  const double wl = wavelength_of(freq_ghz);
  const double pitch = wl / kSlotsPerWavelength;
  const double tooth = kToothOfPitch * pitch;
  const double width = pitch - tooth;
  const double length = h.wall.back().z_cm;
  const double r0 = h.wall.front().r_cm;
  const double rise = (aperture_radius_cm - r0) / length;
  // Each slot follows a tooth, and one more tooth must fit before the rim. With pitch 1, tooth 0.2
  // and length 10.3 there are 10 slots, the last ending at 10. The 1e-9 keeps an exact fit from
  // losing a slot to rounding.
  const int slots = std::max(0, static_cast<int>(std::floor((length - tooth) / pitch + 1e-9)));
  // A horn shorter than its converter grades the depths over what it has,
  // so that its aperture is balanced all the same.
  const int converter = std::min(slots, converter_slots());
  for (int i = 0; i < slots; ++i) {
    const double z = tooth + i * pitch;
    // The slot's reactance is set at its middle.
    const double r = r0 + rise * (z + width / 2);
    const double balanced = balanced_slot_depth(r, wl);
    // Depths fall linearly from half a wavelength, where a slot's reactance is near zero as on a
    // smooth wall, to the balanced depth. With 5 converter slots, wavelength 3 and balanced depth
    // 0.8, slot 2 gets 1.5 - 0.7 * 2 / 4 = 1.15. The condition also keeps converter - 1 above
    // zero.
    const double depth =
        i + 1 < converter ? wl / 2 - (wl / 2 - balanced) * i / (converter - 1) : balanced;
    h.slots.push_back({z, width, depth});
  }
  return h;
}

double horn_axial_length(const CircularHorn& horn) {
  return horn.wall.empty() ? 0 : horn.wall.back().z_cm;
}

}  // namespace zolv
