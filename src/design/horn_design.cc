#include "design/horn_design.h"

#include <cmath>
#include <optional>

#include "base/to_float.h"
#include "tables/horn_tables.h"
#include "tables/table_lookup.h"

namespace zolv {
namespace {

constexpr float kTolerance = 0.0001f;
constexpr float kHalf = 0.5f;
constexpr float kFixedLoss = 0.91f;  // dB

// Every quotient of the design checks its divisor: a design whose formulas
// have no value is a design without solution, never a trap or a NaN.
std::optional<double> quotient(double n, double d) {
  if (d == 0) return std::nullopt;
  const double q = n / d;
  if (!std::isfinite(q)) return std::nullopt;
  return q;
}

std::optional<float> stored(std::optional<double> v) {
  if (!v) return std::nullopt;
  const auto f = to_float(*v);
  if (!std::isfinite(f)) return std::nullopt;
  return f;
}

// The second plane for a trial normalised aperture u, with the axial length
// fixed by kappa of the first plane.
struct SecondPlane {
  double wl, sin_thm2, w2, kappa;

  // D2(u) = u WL / sin THM2, stored as a float before S2 uses it.
  std::optional<float> side(float u) const {
    return stored(quotient(static_cast<double>(u) * wl, sin_thm2));
  }

  // S2(u) = D2 0.5 / WL / kappa / (D2 - w2) (sqrt(1 + (D2 - w2)^2 kappa^2) - 1).
  std::optional<float> phase_error(float u) const {
    const std::optional<float> d2 = side(u);
    if (!d2) return std::nullopt;
    const double flare = static_cast<double>(*d2) - w2;
    std::optional<double> v = quotient(static_cast<double>(*d2) * kHalf, wl);
    if (v) v = quotient(*v, kappa);
    if (v) v = quotient(*v, flare);
    if (!v) return std::nullopt;
    return stored(*v * (std::sqrt(1.0 + (flare * flare) * (kappa * kappa)) - 1.0));
  }
};

}  // namespace

float first_plane_u(const FirstPlaneCurve& curve, float s) {
  return table_lookup(0, s, curve.s, curve.u, 10);
}

HornDesign design_horn(const DesignSetup& setup, const SecondPlaneCurve& curve, float u1,
                       float s1) {
  HornDesign failed;
  const double wl = setup.wl;
  const double w1 = setup.guide_side(setup.first);

  // First plane.
  const std::optional<float> d1 =
      stored(quotient(static_cast<double>(u1) * wl, std::sin(static_cast<double>(setup.thm1))));
  if (!d1) return failed;
  const std::optional<double> half_tan = quotient(2.0 * s1 * wl, *d1);
  if (!half_tan) return failed;
  const auto alpha1 = to_float(2.0 * std::atan(*half_tan));
  const std::optional<float> r1 =
      stored(quotient(*d1 / 2.0, std::sin(static_cast<double>(alpha1))));
  const std::optional<float> kappa =
      stored(quotient(std::tan(static_cast<double>(alpha1)), *d1 - w1));
  if (!r1 || !kappa) return failed;

  const SecondPlane second{wl, std::sin(static_cast<double>(setup.thm2)),
                           setup.guide_side(setup.second()), *kappa};

  // Scan: the first tabulated phase error at or above the one that aperture needs.
  int stop = -1;
  for (int i = 0; i < 17 && stop < 0; ++i) {
    const std::optional<float> needed = second.phase_error(curve.u[static_cast<std::size_t>(i)]);
    if (!needed) return failed;
    if (curve.s[static_cast<std::size_t>(i)] >= *needed) stop = i;
  }
  if (stop < 0) return failed;

  // Iteration from the entry before the stop (the first entry when there is none).
  float u = curve.u[static_cast<std::size_t>(stop > 0 ? stop - 1 : 0)];
  std::optional<float> s2;
  for (int pass = 0; pass < kMaxDesignPasses; ++pass) {
    const float u_prev = u;
    const std::optional<float> s_prev = second.phase_error(u_prev);
    if (!s_prev) return failed;
    u = table_lookup(0, *s_prev, curve.s, curve.u, 17);
    const std::optional<float> s_cur = second.phase_error(u);
    if (!s_cur) return failed;
    if (std::fabs(static_cast<double>(u) - u_prev) < kTolerance &&
        std::fabs(static_cast<double>(*s_cur) - *s_prev) < kTolerance) {
      s2 = s_cur;
      break;
    }
  }
  if (!s2) return failed;

  // Second plane.
  const std::optional<float> d2 = second.side(u);
  if (!d2) return failed;
  const std::optional<double> half_tan2 = quotient(2.0 * wl * *s2, *d2);
  if (!half_tan2) return failed;
  const auto alpha2 = to_float(2.0 * std::atan(*half_tan2));
  const std::optional<float> r2 =
      stored(quotient(*d2 / 2.0, std::sin(static_cast<double>(alpha2))));
  if (!r2) return failed;

  // Gain losses, each looked up at its own plane's phase error.
  const bool h_first = setup.first == Plane::kH;
  const float sh = h_first ? s1 : *s2;
  const float se = h_first ? *s2 : s1;
  const GainLossTable& hl = h_plane_gain_loss();
  const GainLossTable& el = e_plane_gain_loss();
  const float loss_h = table_lookup(0, sh, hl.s, hl.loss, 20);
  const float loss_e = table_lookup(0, se, el.s, el.loss, 20);

  const std::optional<double> area = quotient(static_cast<double>(kPi) * *d1 * *d2 * 4.0, wl * wl);
  if (!area || *area <= 0) return failed;
  const std::optional<float> g =
      stored(10.0 * std::log10(*area) - loss_h - loss_e - static_cast<double>(kFixedLoss));
  if (!g) return failed;
  const std::optional<float> spillover = stored(static_cast<double>(*g) - setup.in.et);
  if (!spillover) return failed;

  HornDesign d;
  d.horn = {s1, *d1, to_degrees(alpha1), *r1, *s2, *d2, to_degrees(alpha2), *r2, *g};
  for (float v : {d.horn.alpha1, d.horn.alpha2, loss_h, loss_e}) {
    if (!std::isfinite(v)) return failed;
  }
  d.spillover = *spillover;
  d.solved = true;
  return d;
}

}  // namespace zolv
