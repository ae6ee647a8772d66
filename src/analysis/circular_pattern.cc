/*
 * Turns a horn into far-field numbers in stages: circular_aperture reduces the design to a radius,
 * an apex distance and mode ratios at one wavelength, ring_nodes samples that field along the
 * radius, and integrals_at sums the samples for one direction. The azimuth integral is already
 * done in closed form, so phi enters only in field_of. circular_pattern tabulates the sums for
 * circular_horn_field and the directivity; the other entry points build the nodes afresh and keep
 * nothing between calls.
 */
#include "analysis/circular_pattern.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/circular_modes.h"
#include "tables/circular_guides.h"

namespace zolv {
namespace {

constexpr double kPiC = std::numbers::pi;

// Simpson's nodes over [0, a], each node's weight times rho times the
// aperture's two parts there, phase included.
struct RingNodes {
  std::vector<double> rho, w_rho;
  std::vector<std::complex<double>> g0, g2;
};

double bessel(int m, double x) {
  if (m == 0) return ::j0(x);
  if (m == 1) return ::j1(x);
  return ::jn(m, x);
}

RingNodes ring_nodes(const CircularAperture& ap) {
  const double a = ap.radius_cm;
  const double wl = ap.wl_cm;
  const double k = 2 * kPiC / wl;
  const double apex = ap.apex_cm;
  // As for the pyramidal sides: some 24 nodes a turn of the edge's phase,
  // of the steering phase, and of the modes' own Bessel functions.
  const double edge_turns = std::isinf(apex) ? 0 : a * a / (std::hypot(a, apex) + apex) / wl;
  // Simpson's rule needs an even number of intervals, so the doubling comes after the rounding. An
  // in-phase aperture 3 wavelengths in radius gives 2 * 12 * (0 + 3 + 2) = 120 intervals, 121
  // nodes.
  const int n = 2 * static_cast<int>(std::ceil(12 * (edge_turns + a / wl + 2)));
  RingNodes r;
  const double h = a / n;
  for (int i = 0; i <= n; ++i) {
    const double rho = h * i;
    const double w = (i == 0 || i == n) ? h / 3 : (i % 2 ? 4 * h / 3 : 2 * h / 3);
    // The path beyond the apex's axial distance, kept to its digits near the
    // axis; an apex in the aperture's plane lags each point by rho.
    const double extra =
        std::isinf(apex) || rho == 0 ? 0 : rho * rho / (std::hypot(rho, apex) + apex);
    // The longer path is a lag, hence the minus sign: rho 3 and apex 4 give 9 / (5 + 4) = 1, which
    // is 5 - 4. The test for rho 0 keeps an apex at 0 from dividing 0 by 0. The factor rho is the
    // ring's area element and makes the first node's weight zero.
    const std::complex<double> q = std::polar(w * rho, -k * extra);
    std::complex<double> c0, c2;
    const double t = rho / a;
    switch (ap.family) {
      case HornFamily::kCorrugated: {
        c0 = bessel(0, kTm01Root * t);
        c2 = ap.hybrid_f * bessel(2, kTm01Root * t);
        break;
      }
      case HornFamily::kDualMode:
      case HornFamily::kConical:
      case HornFamily::kPyramidal: {
        c0 = bessel(0, kTe11Root * t) / 2;
        c2 = bessel(2, kTe11Root * t) / 2;
        // TM11's c2 has the opposite sign to TE11's, so a positive real ratio lowers c2 near the
        // axis, and with it the cross-polar part, while c0 there rises.
        if (ap.family == HornFamily::kDualMode) {
          c0 += ap.tm11_ratio * bessel(0, kTm11Root * t) / 2.0;
          c2 -= ap.tm11_ratio * bessel(2, kTm11Root * t) / 2.0;
        }
        break;
      }
    }
    r.rho.push_back(rho);
    r.w_rho.push_back(w * rho);
    r.g0.push_back(q * c0);
    r.g2.push_back(q * c2);
  }
  return r;
}

struct Integrals {
  std::complex<double> c0, c2;
};

// The orders 0 and 2 are even, so the sine's sign does not matter. At sine 0, J2 is 0 and J0 is 1:
// c2 vanishes and c0 is the axis field the callers normalise by.
Integrals integrals_at(const RingNodes& r, double k, double sine) {
  Integrals s;
  for (std::size_t j = 0; j < r.rho.size(); ++j) {
    const double x = k * r.rho[j] * sine;
    s.c0 += r.g0[j] * bessel(0, x);
    s.c2 += r.g2[j] * bessel(2, x);
  }
  return s;
}

// Linear interpolation over a table whose entries run evenly from sine 0 to 1. With 1601 entries,
// sine 0.50025 falls at 800.4 and mixes entries 800 and 801 as 0.6 to 0.4. Sine 1 stays in the
// last interval with weight 1, so t[i + 1] never runs past the end.
std::complex<double> read_at(const std::vector<std::complex<double>>& t, double sine) {
  if (t.size() < 2) return 0;
  const double at = std::min(std::fabs(sine), 1.0) * static_cast<double>(t.size() - 1);
  const auto i = std::min(static_cast<std::size_t>(at), t.size() - 2);
  const double w = at - static_cast<double>(i);
  return t[i] * (1 - w) + t[i + 1] * w;
}

// Linear in c0 and c2, so a caller may divide by the axis field before or after the call.
HornField field_of(std::complex<double> c0, std::complex<double> c2, double theta, double phi) {
  const double huygens = (1 + std::cos(theta)) / 2;
  return {huygens * (c0 + c2 * std::cos(2 * phi)), -huygens * c2 * std::sin(2 * phi)};
}

// A slant of 5 over a radius of 3 puts the apex 4 behind. A slant no longer than the radius puts
// it in the aperture's plane, and an infinite one means no phase error.
double apex_of(double radius, double slant) {
  if (!std::isfinite(slant)) return std::numeric_limits<double>::infinity();
  return slant > radius ? std::sqrt(slant * slant - radius * radius) : 0.0;
}

}  // namespace

CircularAperture circular_aperture(const CircularHorn& horn, double wl_cm) {
  CircularAperture ap;
  ap.family = horn.family;
  ap.radius_cm = horn.aperture_diameter_cm / 2;
  ap.apex_cm = apex_of(ap.radius_cm, horn.slant_length_cm);
  ap.wl_cm = wl_cm;
  // The ratios depend on wavelength, so an aperture serves one wavelength only. Families other
  // than these two keep both at zero.
  if (horn.family == HornFamily::kDualMode) ap.tm11_ratio = tm11_ratio(horn, wl_cm);
  if (horn.family == HornFamily::kCorrugated) ap.hybrid_f = corrugation_departure(horn, wl_cm);
  return ap;
}

AperturePattern circular_pattern(const CircularAperture& ap) {
  AperturePattern p;
  p.wl_cm = ap.wl_cm;
  const RingNodes nodes = ring_nodes(ap);
  const double k = 2 * kPiC / ap.wl_cm;
  // The pyramidal tables' density against the diameter: 200 points a
  // wavelength of it and 400 more, some 400 a lobe.
  const int size = 1 + static_cast<int>(std::ceil(200 * (2 * ap.radius_cm / ap.wl_cm + 2)));
  p.c0.resize(static_cast<std::size_t>(size));
  p.c2.resize(static_cast<std::size_t>(size));
  // Dividing by size - 1 puts the last entry exactly at sine 1, as read_at assumes. A radius of 3
  // wavelengths gives 1601 entries.
  for (int i = 0; i < size; ++i) {
    const Integrals s = integrals_at(nodes, k, static_cast<double>(i) / (size - 1));
    p.c0[static_cast<std::size_t>(i)] = s.c0;
    p.c2[static_cast<std::size_t>(i)] = s.c2;
  }
  // Copied, not referenced: the loop turns the first entry into 1 before the rest are divided.
  const std::complex<double> axis = p.c0.front();
  for (auto* t : {&p.c0, &p.c2}) {
    for (std::complex<double>& v : *t) v /= axis;
  }
  return p;
}

// theta and 180 degrees - theta share a sine and so the same table entries; only the Huygens
// factor tells front from back.
HornField circular_horn_field(const AperturePattern& p, double theta, double phi) {
  const double s = std::sin(theta);
  return field_of(read_at(p.c0, s), read_at(p.c2, s), theta, phi);
}

HornField circular_field_at(const CircularAperture& ap, double theta, double phi) {
  const RingNodes nodes = ring_nodes(ap);
  const double k = 2 * kPiC / ap.wl_cm;
  const std::complex<double> axis = integrals_at(nodes, k, 0).c0;
  const Integrals s = integrals_at(nodes, k, std::sin(theta));
  return field_of(s.c0 / axis, s.c2 / axis, theta, phi);
}

double circular_cross_peak_db(const CircularAperture& ap) {
  const RingNodes nodes = ring_nodes(ap);
  const double k = 2 * kPiC / ap.wl_cm;
  const std::complex<double> axis = integrals_at(nodes, k, 0).c0;
  double peak = 0;
  for (int i = 0; i <= 180; ++i) {
    // Half-degree steps, 0 to 90 degrees. At phi 45 degrees sin 2phi is 1, so the cross part is
    // the whole of -H C2.
    const double t = i * kPiC / 360;
    const Integrals s = integrals_at(nodes, k, std::sin(t));
    peak = std::max(peak, std::abs(field_of(s.c0, s.c2, t, kPiC / 4).cross / axis));
  }
  return peak > 0 ? 20 * std::log10(peak) : -300;
}

double circular_directivity_dbi(const AperturePattern& p) {
  const double lobes = static_cast<double>(p.c0.size()) / 200;
  // The table's length over 200 is the diameter in wavelengths plus 2, so the step count follows
  // the lobes once the table passes 4500 entries.
  const int nt = std::max(1440, static_cast<int>(std::ceil(64 * lobes)));
  double total = 0;
  for (int i = 0; i < nt; ++i) {
    const double t = (i + 0.5) * kPiC / nt;
    const double s = std::sin(t);
    const double huygens = (1 + std::cos(t)) / 2;
    total += huygens * huygens * (std::norm(read_at(p.c0, s)) + std::norm(read_at(p.c2, s))) * s;
  }
  total *= kPiC / nt;
  // The phi integral gives 2 pi times the average, so 4 pi over the power is 2 / total. This needs
  // a table normalised to 1 on the axis. A total of 2, an isotropic power, gives 0 dBi.
  return 10 * std::log10(2 / total);
}

double circular_aperture_efficiency(const CircularAperture& ap) {
  const RingNodes r = ring_nodes(ap);
  std::complex<double> sum;
  double power = 0;
  for (std::size_t j = 0; j < r.rho.size(); ++j) {
    // The weights already include w rho, so the plain sum is the integral of c0 q rho. The node at
    // rho 0 adds nothing and is skipped in the power to avoid 0 / 0.
    sum += r.g0[j];
    // |g|^2 / (w rho) is w rho |c|^2: the power without the phase.
    if (r.w_rho[j] > 0) power += (std::norm(r.g0[j]) + std::norm(r.g2[j])) / r.w_rho[j];
  }
  const double ka = 2 * kPiC * ap.radius_cm / ap.wl_cm;
  // A uniform field checks the scale: the sum and the power are both a^2 / 2, the directivity is
  // (k a)^2 and the efficiency 1.
  const double directivity = 8 * kPiC * kPiC * std::norm(sum) / power / (ap.wl_cm * ap.wl_cm);
  return directivity / (ka * ka);
}

CircularPhaseCentre circular_phase_centre(const CircularAperture& ap, double phi, double cone) {
  const double k = 2 * kPiC / ap.wl_cm;
  const RingNodes nodes = ring_nodes(ap);
  const auto co = [&](double theta) {
    const Integrals s = integrals_at(nodes, k, std::sin(theta));
    // Left unnormalised: a constant factor shifts only A and scales the weights alike, so the
    // fitted distance is unchanged.
    return field_of(s.c0, s.c2, theta, phi).co;
  };
  CircularPhaseCentre c;
  const double small = 0.5 * kPiC / 180;
  const std::complex<double> axis = co(0);
  // Phase differences by the conjugate, not a quotient: a null divides by
  // nothing.
  c.axis_cm = std::arg(co(small) * std::conj(axis)) / (k * (1 - std::cos(small)));
  // psi = A - k d cos theta, least squares weighted by power, the phase
  // unwrapped from the axis outwards.
  const int n = 200;
  double sw = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  double last = 0;
  std::complex<double> before = axis;
  for (int i = 0; i <= n; ++i) {
    const double t = cone * i / n;
    const std::complex<double> f = co(t);
    // Adding the wrapped differences unwraps the phase as long as it turns less than half a turn
    // between neighbouring samples.
    last += std::arg(f * std::conj(before));
    before = f;
    const double w = std::norm(f);
    const double x = -k * std::cos(t);
    sw += w;
    sx += w * x;
    sy += w * last;
    sxx += w * x * x;
    sxy += w * x * last;
  }
  const double var = sw > 0 ? sxx - sx * sx / sw : 0;
  // The slope of phase against -k cos theta is the distance itself. Without power or spread in the
  // angles there is no slope, and the axis value stands in.
  c.fit_cm = var > 0 ? (sxy - sx * sy / sw) / var : c.axis_cm;
  return c;
}

}  // namespace zolv
