#include "design/optimum_gain.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/to_float.h"
#include "tables/waveguides.h"

namespace zolv {
namespace {

using std::numbers::pi;

constexpr int kNewtonSteps = 60;
constexpr int kBisections = 200;
constexpr double kChiTolerance = 1e-13;  // relative

// The mismatch of the two planes' axial-length conditions at chi; zero at
// the optimum horn. Horns exist for 1/2 < chi < G^2 / (6 pi^3), where both
// bracketed factors on the right of each side are positive.
struct Equation {
  double g;     // linear gain
  double a_wl;  // guide width in wavelengths
  double b_wl;  // guide height in wavelengths

  double operator()(double chi) const {
    const double e = std::sqrt(2 * chi) - b_wl;
    const double h = g / (2 * pi) * std::sqrt(3 / (2 * pi * chi)) - a_wl;
    return e * e * (2 * chi - 1) - h * h * (g * g / (6 * pi * pi * pi * chi) - 1);
  }
  double low() const { return 0.5; }
  double high() const { return g * g / (6 * pi * pi * pi); }
  bool inside(double chi) const { return chi > low() && chi < high(); }
};

// Newton's method from chi1 with a central difference for the slope.
std::optional<double> newton(const Equation& f, double chi) {
  for (int i = 0; i < kNewtonSteps; ++i) {
    const double h = 1e-7 * chi;
    const double slope = (f(chi + h) - f(chi - h)) / (2 * h);
    if (!(slope != 0) || !std::isfinite(slope)) return std::nullopt;
    const double next = chi - f(chi) / slope;
    if (!f.inside(next)) return std::nullopt;
    if (std::fabs(next - chi) <= kChiTolerance * chi) return next;
    chi = next;
  }
  return std::nullopt;
}

// When Newton's steps leave the range of horns: the sign change nearest chi1,
// sought outward in steps of a few per cent, then halved down.
std::optional<double> bracketed(const Equation& f, double chi1) {
  const double start = f.inside(chi1) ? chi1 : (f.low() + f.high()) / 2;
  double below = start;
  double above = start;
  for (int i = 0; i < 400; ++i) {
    const double down = std::max(f.low() + 1e-12, below / 1.02);
    const double up = std::min(f.high() - 1e-12, above * 1.02);
    if (f(down) * f(below) <= 0) {
      above = below;
      below = down;
      break;
    }
    if (f(up) * f(above) <= 0) {
      below = above;
      above = up;
      break;
    }
    below = down;
    above = up;
    if (i == 399) return std::nullopt;
  }
  for (int i = 0; i < kBisections && above - below > kChiTolerance * above; ++i) {
    const double mid = (below + above) / 2;
    (f(mid) * f(below) <= 0 ? above : below) = mid;
  }
  return (below + above) / 2;
}

// S of a plane of side `side` and slant length `rho`: the path difference
// from the apex to the aperture's edge and centre, (side / 2) tan(alpha / 2),
// in wavelengths, where sin alpha = side / (2 rho).
double phase_error(double side, double rho, double wl) {
  const double alpha = std::asin(side / (2 * rho));
  return side / 2 * std::tan(alpha / 2) / wl;
}

double axial(double side, double guide, double rho) {
  return (side - guide) * std::sqrt((rho / side) * (rho / side) - 0.25);
}

}  // namespace

DesignSetup optimum_gain_setup(const DesignInputs& in) {
  DesignSetup s;
  s.in = in;
  s.wl = to_float(kDialogueLightCmPerNs / in.f);
  s.etamp = 1;
  s.h.angle = 0.0f;
  s.e.angle = 0.0f;
  s.first = Plane::kE;
  s.plane_tables = {&e_plane_pattern(), &h_plane_pattern()};
  return s;
}

OptimumGainResult optimum_gain_horn(double gain_dbi, double wl, double a, double b) {
  OptimumGainResult r;
  const double g = std::pow(10.0, gain_dbi / 10);
  const Equation f{g, a / wl, b / wl};
  OptimumGainHorn h;
  h.chi1 = g / (2 * pi * std::sqrt(2 * pi));
  if (!(f.high() > f.low())) {
    r.miss = OptimumGainMiss::kNoRoot;
    return r;
  }
  std::optional<double> chi = f.inside(h.chi1) ? newton(f, h.chi1) : std::nullopt;
  if (!chi) chi = bracketed(f, h.chi1);
  if (!chi) {
    r.miss = OptimumGainMiss::kNoRoot;
    return r;
  }
  h.chi = *chi;
  h.rho_e = h.chi * wl;
  h.rho_h = g * g * wl / (8 * pi * pi * pi * h.chi);
  h.a = std::sqrt(3 * wl * h.rho_h);
  h.b = std::sqrt(2 * wl * h.rho_e);
  if (!(h.a > a && h.b > b)) {
    r.miss = OptimumGainMiss::kUnderGuide;
    return r;
  }
  h.axial_e = axial(h.b, b, h.rho_e);
  h.axial_h = axial(h.a, a, h.rho_h);
  if (!(std::fabs(h.axial_e - h.axial_h) <= kAxialMismatch * std::max(h.axial_e, h.axial_h))) {
    r.miss = OptimumGainMiss::kLengthsApart;
    return r;
  }
  r.horn = h;
  return r;
}

std::optional<HornDesign> optimum_gain_design(const DesignSetup& setup, const OptimumGainHorn& h) {
  const double wl = setup.wl;
  const auto se = to_float(phase_error(h.b, h.rho_e, wl));
  const auto sh = to_float(phase_error(h.a, h.rho_h, wl));
  const auto b = to_float(h.b);
  const auto a = to_float(h.a);
  if (setup.first == Plane::kE) return horn_of_sides(setup, se, b, sh, a);
  return horn_of_sides(setup, sh, a, se, b);
}

}  // namespace zolv
