#include "design/horn_design.h"

#include <cmath>
#include <cstddef>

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

// A finite angle stored in degrees.
std::optional<float> degrees(float radians) {
  const float d = to_degrees(radians);
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

struct FirstPlane {
  float d1;      // aperture side, cm
  float alpha1;  // flare half-angle, rad
  float r1;      // slant length, cm
  float kappa;   // reciprocal of twice the axial length, 1/cm
};

// The first plane's flare and slant length from its side D1 and S1, and with
// them the axial length that the second plane must meet.
std::optional<FirstPlane> first_plane_of_side(const DesignSetup& setup, float d1, float s1) {
  const double wl = setup.wl;
  const double w1 = setup.guide_side(setup.first);
  const std::optional<double> half_tan = quotient(2.0 * s1 * wl, d1);
  if (!half_tan) return std::nullopt;
  const auto alpha1 = to_float(2.0 * std::atan(*half_tan));
  const std::optional<float> r1 = stored(quotient(d1 / 2.0, std::sin(static_cast<double>(alpha1))));
  const std::optional<float> kappa =
      stored(quotient(std::tan(static_cast<double>(alpha1)), d1 - w1));
  if (!r1 || !kappa) return std::nullopt;
  return FirstPlane{d1, alpha1, *r1, *kappa};
}

// The first plane with its aperture from u1 at the modified angle.
std::optional<FirstPlane> design_first_plane(const DesignSetup& setup, float u1, float s1) {
  const std::optional<float> d1 = stored(
      quotient(static_cast<double>(u1) * setup.wl, std::sin(static_cast<double>(setup.thm1))));
  if (!d1) return std::nullopt;
  return first_plane_of_side(setup, *d1, s1);
}

// The second plane for a trial normalised aperture u, with the axial length
// fixed by kappa of the first plane.
struct SecondPlaneTrial {
  double wl, sin_thm2, w2, kappa;

  // D2(u) = u WL / sin THM2, stored as a float before S2 uses it.
  std::optional<float> side(float u) const {
    return stored(quotient(static_cast<double>(u) * wl, sin_thm2));
  }

  std::optional<float> phase_error(float u) const {
    const std::optional<float> d2 = side(u);
    if (!d2) return std::nullopt;
    return phase_error_of_side(*d2);
  }

  // S2(D2) = D2 0.5 / WL / kappa / (D2 - w2) (sqrt(1 + (D2 - w2)^2 kappa^2) - 1).
  std::optional<float> phase_error_of_side(float d2) const {
    const double flare = static_cast<double>(d2) - w2;
    std::optional<double> v = quotient(static_cast<double>(d2) * kHalf, wl);
    if (v) v = quotient(*v, kappa);
    if (v) v = quotient(*v, flare);
    if (!v) return std::nullopt;
    return stored(*v * (std::sqrt(1.0 + (flare * flare) * (kappa * kappa)) - 1.0));
  }
};

// The first entry of the curve whose tabulated phase error reaches the one
// its own aperture needs; none when no entry does.
std::optional<std::size_t> scan_second_plane(const SecondPlaneTrial& trial,
                                             const SecondPlaneCurve& curve) {
  for (std::size_t i = 0; i < curve.s.size(); ++i) {
    const std::optional<float> needed = trial.phase_error(curve.u[i]);
    if (!needed) return std::nullopt;
    if (curve.s[i] >= *needed) return i;
  }
  return std::nullopt;
}

struct SecondPlaneFit {
  float u;   // normalised aperture
  float s2;  // phase error
};

// From `u`, alternately reads u off the curve at the phase error that the
// current u needs, until both u and the phase error move by less than the
// tolerance in one pass.
std::optional<SecondPlaneFit> iterate_second_plane(const SecondPlaneTrial& trial,
                                                   const SecondPlaneCurve& curve, float u) {
  for (int pass = 0; pass < kMaxDesignPasses; ++pass) {
    const float u_prev = u;
    const std::optional<float> s_prev = trial.phase_error(u_prev);
    if (!s_prev) return std::nullopt;
    const std::optional<float> next = table_lookup(KeyOrder::kAscending, *s_prev, curve.s, curve.u);
    if (!next) return std::nullopt;
    u = *next;
    const std::optional<float> s_cur = trial.phase_error(u);
    if (!s_cur) return std::nullopt;
    if (std::fabs(static_cast<double>(u) - u_prev) < kTolerance &&
        std::fabs(static_cast<double>(*s_cur) - *s_prev) < kTolerance) {
      return SecondPlaneFit{u, *s_cur};
    }
  }
  return std::nullopt;
}

struct SecondPlane {
  float d2;      // aperture side, cm
  float alpha2;  // flare half-angle, rad
  float r2;      // slant length, cm
};

std::optional<SecondPlane> second_plane_of_side(double wl, float d2, float s2) {
  const std::optional<double> half_tan = quotient(2.0 * wl * s2, d2);
  if (!half_tan) return std::nullopt;
  const auto alpha2 = to_float(2.0 * std::atan(*half_tan));
  const std::optional<float> r2 = stored(quotient(d2 / 2.0, std::sin(static_cast<double>(alpha2))));
  if (!r2) return std::nullopt;
  return SecondPlane{d2, alpha2, *r2};
}

std::optional<SecondPlane> design_second_plane(const SecondPlaneTrial& trial,
                                               const SecondPlaneFit& fit) {
  const std::optional<float> d2 = trial.side(fit.u);
  if (!d2) return std::nullopt;
  return second_plane_of_side(trial.wl, *d2, fit.s2);
}

struct Gain {
  float g;          // dB
  float spillover;  // G - ET, dBi
};

// The gain of the two apertures less the two gain losses, each looked up at
// its own plane's phase error, and the spillover level.
std::optional<Gain> gain_and_spillover(const DesignSetup& setup, float d1, float d2, float sh,
                                       float se) {
  const GainLossTable& hl = h_plane_gain_loss();
  const GainLossTable& el = e_plane_gain_loss();
  const std::optional<float> loss_h = table_lookup(KeyOrder::kAscending, sh, hl.s, hl.loss);
  const std::optional<float> loss_e = table_lookup(KeyOrder::kAscending, se, el.s, el.loss);
  if (!loss_h || !loss_e) return std::nullopt;
  const double wl = setup.wl;
  const std::optional<double> area = quotient(static_cast<double>(kPi) * d1 * d2 * 4.0, wl * wl);
  if (!area || *area <= 0) return std::nullopt;
  const std::optional<float> g =
      stored(10.0 * std::log10(*area) - *loss_h - *loss_e - static_cast<double>(kFixedLoss));
  if (!g) return std::nullopt;
  const std::optional<float> spillover = stored(static_cast<double>(*g) - setup.in.et);
  if (!spillover) return std::nullopt;
  return Gain{*g, *spillover};
}

// The record of a horn whose two planes are known, with its gain.
std::optional<HornDesign> finished_horn(const DesignSetup& setup, float s1, const FirstPlane& first,
                                        float s2, const SecondPlane& second) {
  const bool h_first = setup.first == Plane::kH;
  const float sh = h_first ? s1 : s2;
  const float se = h_first ? s2 : s1;
  const std::optional<Gain> gain = gain_and_spillover(setup, first.d1, second.d2, sh, se);
  if (!gain) return std::nullopt;

  const std::optional<float> alpha1 = degrees(first.alpha1);
  const std::optional<float> alpha2 = degrees(second.alpha2);
  if (!alpha1 || !alpha2) return std::nullopt;
  HornDesign d;
  d.horn = {s1, first.d1, *alpha1, first.r1, s2, second.d2, *alpha2, second.r2, gain->g};
  d.spillover = gain->spillover;
  return d;
}

}  // namespace

std::optional<float> first_plane_u(const FirstPlaneCurve& curve, float s) {
  return table_lookup(KeyOrder::kAscending, s, curve.s, curve.u);
}

std::optional<HornDesign> design_horn(const DesignSetup& setup, const SecondPlaneCurve& curve,
                                      float u1, float s1) {
  const std::optional<FirstPlane> first = design_first_plane(setup, u1, s1);
  if (!first) return std::nullopt;

  const SecondPlaneTrial trial{setup.wl, std::sin(static_cast<double>(setup.thm2)),
                               setup.guide_side(setup.second()), first->kappa};
  const std::optional<std::size_t> stop = scan_second_plane(trial, curve);
  if (!stop) return std::nullopt;
  // From the entry before the stop; from the first entry when there is none.
  const std::optional<SecondPlaneFit> fit =
      iterate_second_plane(trial, curve, curve.u[*stop > 0 ? *stop - 1 : 0]);
  if (!fit) return std::nullopt;
  const std::optional<SecondPlane> second = design_second_plane(trial, *fit);
  if (!second) return std::nullopt;
  return finished_horn(setup, s1, *first, fit->s2, *second);
}

std::optional<HornDesign> horn_of_sides(const DesignSetup& setup, float s1, float d1, float s2,
                                        float d2) {
  const std::optional<FirstPlane> first = first_plane_of_side(setup, d1, s1);
  const std::optional<SecondPlane> second = second_plane_of_side(setup.wl, d2, s2);
  if (!first || !second) return std::nullopt;
  return finished_horn(setup, s1, *first, s2, *second);
}

std::optional<float> second_plane_s(const DesignSetup& setup, float s1, float d1, float d2) {
  const std::optional<FirstPlane> first = first_plane_of_side(setup, d1, s1);
  if (!first) return std::nullopt;
  const SecondPlaneTrial trial{setup.wl, std::sin(static_cast<double>(setup.thm2)),
                               setup.guide_side(setup.second()), first->kappa};
  return trial.phase_error_of_side(d2);
}

}  // namespace zolv
