#include "dish/horn_feed.h"

#include <cmath>
#include <complex>
#include <numbers>

#include "analysis/horn_analysis.h"
#include "analysis/radiation_pattern.h"
#include "base/shortest_text.h"
#include "dish/dish_angles.h"
#include "tables/pattern_tables.h"

namespace zolv {
namespace {

// Grid of the integrals: theta steps up to the edge, phi steps over a
// quadrant (the field is even about both principal planes).
constexpr int kThetaSteps = 240;
constexpr int kPhiSteps = 30;

// The table amplitude of a plane at sin(angle) = sine.
std::optional<double> amplitude(const PatternTable& table, const PlaneValues& v, float wl,
                                double sine) {
  const auto degrees = static_cast<float>(std::asin(sine) * kDegreesPerRadian);
  const std::optional<float> a = further_angle(table, v.s, v.side, wl, 0, degrees).amp;
  if (!a || !std::isfinite(*a)) return std::nullopt;
  return *a;
}

}  // namespace

HornFeed horn_feed(const DesignSetup& setup, const HornRecord& horn) {
  HornFeed f;
  f.h = plane_values(setup, horn, Plane::kH);
  f.e = plane_values(setup, horn, Plane::kE);
  f.wl = setup.wl;
  f.gain_dbi = horn.g;
  if (auto c = phase_centre(Plane::kH, f.h.s, f.h.slant)) f.centre_h_cm = c->length;
  if (auto c = phase_centre(Plane::kE, f.e.s, f.e.slant)) f.centre_e_cm = c->length;
  return f;
}

double horn_reach(const HornFeed& f) {
  return std::min(widest_tabulated_angle(f.h.side, f.wl), widest_tabulated_angle(f.e.side, f.wl)) /
         kDegreesPerRadian;
}

std::optional<FeedProfile> horn_profile(const HornFeed& f, double theta0, std::string* why) {
  // The tables' angle is a float; an edge within its rounding is reached.
  if (theta0 > horn_reach(f) * (1 + 1e-6)) {
    *why = "the edge angle lies beyond the pattern tables' reach (" +
           shortest_text(static_cast<float>(horn_reach(f) * kDegreesPerRadian)) +
           " degrees for this horn)";
    return std::nullopt;
  }
  if (!f.centre_h_cm || !f.centre_e_cm) {
    *why = std::string("no phase centre in the ") + (f.centre_h_cm ? "E" : "H") +
           " plane at its S: the tables give none above S = " + (f.centre_h_cm ? "0.35" : "0.55");
    return std::nullopt;
  }
  const std::optional<double> h0 = amplitude(h_plane_pattern(), f.h, f.wl, 0);
  const std::optional<double> e0 = amplitude(e_plane_pattern(), f.e, f.wl, 0);
  if (!h0 || !e0 || *h0 <= 0 || *e0 <= 0) {
    *why = "the pattern tables give no amplitude on the axis";
    return std::nullopt;
  }
  const double k = 2 * kDishPi / f.wl;
  const double lh = *f.centre_h_cm;
  const double le = *f.centre_e_cm;
  FeedProfile p;
  p.reach = theta0;
  p.total = 4 * kDishPi / std::pow(10.0, f.gain_dbi / 10.0);
  for (int i = 0; i <= kThetaSteps; ++i) {
    const double t = theta0 * i / kThetaSteps;
    std::complex<double> mean;
    double power = 0;
    for (int j = 0; j <= kPhiSteps; ++j) {
      const double phi = kDishPi / 2 * j / kPhiSteps;
      const double sx = std::sin(t) * std::cos(phi);
      const double sy = std::sin(t) * std::sin(phi);
      const std::optional<double> a = amplitude(h_plane_pattern(), f.h, f.wl, sx);
      const std::optional<double> b = amplitude(e_plane_pattern(), f.e, f.wl, sy);
      if (!a || !b) {
        *why = "the pattern tables give no amplitude at " +
               shortest_text(static_cast<float>(t * kDegreesPerRadian)) + " degrees";
        return std::nullopt;
      }
      const double amp = *a / *h0 * *b / *e0 * (1 + std::cos(t)) / 2;
      const double x = std::sqrt(1 - sx * sx);
      const double y = std::sqrt(1 - sy * sy);
      const std::complex<double> field = std::polar(amp, -k * (lh * (x - 1) + le * (y - 1)));
      const double w = (j == 0 || j == kPhiSteps) ? 0.5 / kPhiSteps : 1.0 / kPhiSteps;
      mean += w * field;
      power += w * amp * amp;
      if (j == 0) p.power_h.push_back(amp * amp);
      if (j == kPhiSteps) p.power_e.push_back(amp * amp);
    }
    p.theta.push_back(t);
    p.mean_co.push_back(mean);
    p.power.push_back(power);
  }
  return p;
}

}  // namespace zolv
