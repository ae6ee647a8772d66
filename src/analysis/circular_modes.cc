#include "analysis/circular_modes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tables/circular_guides.h"

namespace zolv {
namespace {

constexpr double kPiM = std::numbers::pi;

// A mode's two parts (see circular_pattern.h) at rho / radius t.
struct ModeParts {
  double c0 = 0, c2 = 0;
};

ModeParts te11_parts(double t) { return {::j0(kTe11Root * t) / 2, ::jn(2, kTe11Root * t) / 2}; }

ModeParts tm11_parts(double t) { return {::j0(kTm11Root * t) / 2, -::jn(2, kTm11Root * t) / 2}; }

// int_0^r1 (f0 g0 + f2 g2) rho drho, f TE11 of radius r1 and g a mode of
// radius r2, by Simpson's rule.
template <class Mode>
double overlap(double r1, double r2, Mode g) {
  const int n = 400;
  const double h = r1 / n;
  double sum = 0;
  for (int i = 0; i <= n; ++i) {
    const double rho = h * i;
    const double w = (i == 0 || i == n) ? h / 3 : (i % 2 ? 4 * h / 3 : 2 * h / 3);
    const ModeParts f = te11_parts(rho / r1);
    const ModeParts m = g(rho / r2);
    sum += w * rho * (f.c0 * m.c0 + f.c2 * m.c2);
  }
  return sum;
}

// The radius of the wall at z, straight between its points (the last point
// of a step: the wider radius).
double radius_at(const CircularHorn& horn, double z) {
  const auto& w = horn.wall;
  for (std::size_t i = w.size(); i-- > 1;) {
    if (z >= w[i - 1].z_cm && z <= w[i].z_cm) {
      const double span = w[i].z_cm - w[i - 1].z_cm;
      if (span <= 0) return w[i].r_cm;
      return w[i - 1].r_cm + (w[i].r_cm - w[i - 1].r_cm) * (z - w[i - 1].z_cm) / span;
    }
  }
  return w.empty() ? 0 : w.back().r_cm;
}

}  // namespace

double step_tm11_ratio(double r1_cm, double r2_cm) {
  const double te = overlap(r1_cm, r2_cm, te11_parts) / overlap(r2_cm, r2_cm, te11_parts);
  // The norm of TM11 over its own radius: the overlap's form with TM11 on
  // both sides.
  const int n = 400;
  const double h = r2_cm / n;
  double norm = 0;
  for (int i = 0; i <= n; ++i) {
    const double rho = h * i;
    const double w = (i == 0 || i == n) ? h / 3 : (i % 2 ? 4 * h / 3 : 2 * h / 3);
    const ModeParts m = tm11_parts(rho / r2_cm);
    norm += w * rho * (m.c0 * m.c0 + m.c2 * m.c2);
  }
  const double tm = overlap(r1_cm, r2_cm, tm11_parts) / norm;
  return tm / te;
}

double mode_beta(double root, double radius_cm, double wl_cm) {
  const double k = 2 * kPiM / wl_cm;
  const double kc = root / radius_cm;
  return k > kc ? std::sqrt(k * k - kc * kc) : 0.0;
}

double tm11_phase_slip(const CircularHorn& horn, double z0_cm, double wl_cm) {
  if (horn.wall.empty()) return 0;
  const double z1 = horn.wall.back().z_cm;
  const int n = std::max(2, 2 * static_cast<int>(std::ceil(50 * (z1 - z0_cm) / wl_cm)));
  const double h = (z1 - z0_cm) / n;
  double slip = 0;
  for (int i = 0; i <= n; ++i) {
    const double z = z0_cm + h * i;
    const double w = (i == 0 || i == n) ? h / 3 : (i % 2 ? 4 * h / 3 : 2 * h / 3);
    const double r = radius_at(horn, z);
    const double tm = mode_beta(kTm11Root, r, wl_cm);
    if (tm > 0) slip += w * (mode_beta(kTe11Root, r, wl_cm) - tm);
  }
  return slip;
}

std::complex<double> tm11_ratio(const CircularHorn& horn, double wl_cm) {
  const auto& w = horn.wall;
  for (std::size_t i = 1; i < w.size(); ++i) {
    if (w[i].z_cm != w[i - 1].z_cm || w[i].r_cm <= w[i - 1].r_cm) continue;
    if (mode_beta(kTm11Root, w[i].r_cm, wl_cm) <= 0) return 0;
    const double ratio = step_tm11_ratio(w[i - 1].r_cm, w[i].r_cm);
    return std::polar(ratio, tm11_phase_slip(horn, w[i].z_cm, wl_cm));
  }
  return 0;
}

double balanced_slot_depth(double radius_cm, double wl_cm) {
  const double kr = 2 * kPiM * radius_cm / wl_cm;
  return wl_cm / 4 * std::exp(1 / (2.114 * std::pow(kr, 1.134)));
}

std::complex<double> corrugation_departure(const CircularHorn& horn, double wl_cm) {
  const auto& s = horn.slots;
  if (s.empty()) return 1;
  const WallSlot& last = s.back();
  const double pitch = s.size() > 1 ? last.z_cm - s[s.size() - 2].z_cm : last.width_cm;
  const double r = radius_at(horn, last.z_cm + last.width_cm / 2);
  const double balanced = balanced_slot_depth(r, wl_cm);
  const double turn = kPiM / 2 * last.depth_cm / balanced;
  // A slot of no depth or width is a smooth wall.
  if (!(last.width_cm > 0) || std::sin(turn) == 0) return 1;
  const double f = pitch / last.width_cm * std::cos(turn) / std::sin(turn) / 2;
  return std::clamp(f, -1.0, 1.0);
}

}  // namespace zolv
