#include "analysis/circular_modes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "tables/circular_guides.h"

namespace zolv {
namespace {

constexpr double kPiM = std::numbers::pi;

using Complex = std::complex<double>;

double j1(double x) { return ::jn(1, x); }
double j1_prime(double x) { return (::j0(x) - ::jn(2, x)) / 2; }

// A mode of the family: the zero of J1' (TE) or of J1 (TM) that sets it.
struct Mode {
  double root = 0;
  bool tm = false;
};

// The first n modes of the family by cut-off, each root bracketed on a grid
// finer than the least gap between the zeros of J1 and J1' (about 1.1) and
// bisected to the last bit.
std::vector<Mode> find_family(int n) {
  std::vector<Mode> out;
  const auto add_zero = [&](double (*f)(double), double lo, double hi, bool tm) {
    for (int i = 0; i < 200 && hi - lo > 1e-15 * hi; ++i) {
      const double mid = (lo + hi) / 2;
      ((f(lo) < 0) == (f(mid) < 0) ? lo : hi) = mid;
    }
    out.push_back({(lo + hi) / 2, tm});
  };
  const double step = 0.05;
  for (double x = step; static_cast<int>(out.size()) < n; x += step) {
    if ((j1_prime(x) < 0) != (j1_prime(x + step) < 0)) add_zero(j1_prime, x, x + step, false);
    if (static_cast<int>(out.size()) < n && (j1(x) < 0) != (j1(x + step) < 0)) {
      add_zero(j1, x, x + step, true);
    }
  }
  return out;
}

// The design asks for the step many times over: the roots of a step of up
// to kFamilyOnce modes a side are found once.
constexpr int kFamilyOnce = 400;

std::vector<Mode> family(int n) {
  static const std::vector<Mode> once = find_family(kFamilyOnce);
  if (n > kFamilyOnce) return find_family(n);
  return {once.begin(), once.begin() + n};
}

// A mode seen at the narrower guide's rim, rho = a: its cut-off wavenumber
// and J1, J1' of kc a.
struct AtRim {
  Mode mode;
  double kc = 0, j = 0, jp = 0;
};

AtRim at_rim(Mode m, double radius, double a) {
  const double kc = m.root / radius;
  return {m, kc, j1(kc * a), j1_prime(kc * a)};
}

// int_0^a J1(p rho) J1(q rho) rho drho (Lommel's integrals).
double lommel(const AtRim& f, const AtRim& g, double a) {
  const double p = f.kc, q = g.kc;
  if (std::fabs(p - q) <= 1e-8 * std::max(p, q)) {
    return a * a / 2 * (f.jp * f.jp + (1 - 1 / (p * a * p * a)) * f.j * f.j);
  }
  return a * (q * f.j * g.jp - p * f.jp * g.j) / (p * p - q * q);
}

// int_0^a e_f . e_g rho drho, the modes' transverse E of radial and
// azimuthal parts (J1(u) / u, J1'(u)) for TE and (J1'(u), J1(u) / u) for
// TM, u = kc rho: Ey 1/2 on the axis. The angle's integral is the same for
// every pair and left out. Like kinds are the gradients' form of Green's
// identity; TE against TM is a whole derivative, d(J1(p rho) J1(q rho)) / (p q).
double coupling(const AtRim& f, const AtRim& g, double a) {
  const double p = f.kc, q = g.kc;
  if (f.mode.tm == g.mode.tm) return (a * q * f.j * g.jp + q * q * lommel(f, g, a)) / (p * q);
  return f.j * g.j / (p * q);
}

// The wave admittance of a mode over that of free space: beta / k for TE,
// k / beta for TM; imaginary below cut-off, of the sign of a wave that
// decays away from the step.
Complex admittance(Mode m, double kc, double k) {
  const double d = k * k - kc * kc;
  const Complex beta = d >= 0 ? Complex(std::sqrt(d), 0) : Complex(0, -std::sqrt(-d));
  return m.tm ? k / beta : beta / k;
}

// x of A x = b by Gaussian elimination with partial pivoting.
std::vector<Complex> solve(std::vector<std::vector<Complex>> a, std::vector<Complex> b) {
  const std::size_t n = b.size();
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t pivot = c;
    for (std::size_t r = c + 1; r < n; ++r) {
      if (std::abs(a[r][c]) > std::abs(a[pivot][c])) pivot = r;
    }
    std::swap(a[c], a[pivot]);
    std::swap(b[c], b[pivot]);
    for (std::size_t r = c + 1; r < n; ++r) {
      const Complex f = a[r][c] / a[c][c];
      for (std::size_t k = c; k < n; ++k) a[r][k] -= f * a[c][k];
      b[r] -= f * b[c];
    }
  }
  std::vector<Complex> x(n);
  for (std::size_t r = n; r-- > 0;) {
    Complex sum = b[r];
    for (std::size_t k = r + 1; k < n; ++k) sum -= a[r][k] * x[k];
    x[r] = sum / a[r][r];
  }
  return x;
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

StepModes step_modes(double r1_cm, double r2_cm, double wl_cm, int narrow_modes) {
  const double k = 2 * kPiM / wl_cm;
  const int n1 = std::max(2, narrow_modes);
  const int n2 = std::max(2, static_cast<int>(std::lround(n1 * r2_cm / r1_cm)));
  const std::vector<Mode> m1 = family(n1), m2 = family(n2);
  // a = 1 + R of each narrow mode (1 for the arriving TE11). E over the wide
  // face on each wide mode: T_n P2_n = sum_j M_jn a_j; H over the narrow
  // face on each narrow mode: Y1_j P1_j (2 delta_j0 - a_j) = sum_n M_jn Y2_n T_n.
  std::vector<AtRim> narrow(n1), wide(n2);
  for (int j = 0; j < n1; ++j) narrow[j] = at_rim(m1[j], r1_cm, r1_cm);
  for (int n = 0; n < n2; ++n) wide[n] = at_rim(m2[n], r2_cm, r1_cm);
  std::vector<std::vector<double>> m(n1, std::vector<double>(n2));
  std::vector<double> p2(n2);
  std::vector<Complex> y2(n2);
  for (int n = 0; n < n2; ++n) {
    const AtRim own = at_rim(m2[n], r2_cm, r2_cm);
    p2[n] = coupling(own, own, r2_cm);
    y2[n] = admittance(m2[n], wide[n].kc, k);
    for (int j = 0; j < n1; ++j) m[j][n] = coupling(narrow[j], wide[n], r1_cm);
  }
  std::vector<std::vector<Complex>> a(n1, std::vector<Complex>(n1));
  std::vector<Complex> b(n1);
  for (int j = 0; j < n1; ++j) {
    const Complex own = admittance(m1[j], narrow[j].kc, k) * coupling(narrow[j], narrow[j], r1_cm);
    a[j][j] += own;
    if (j == 0) b[j] = 2.0 * own;
    for (int i = 0; i < n1; ++i) {
      Complex sum = 0;
      for (int n = 0; n < n2; ++n) sum += m[j][n] * y2[n] * m[i][n] / p2[n];
      a[j][i] += sum;
    }
  }
  const std::vector<Complex> x = solve(std::move(a), std::move(b));
  const auto forward = [&](int n) {
    Complex sum = 0;
    for (int j = 0; j < n1; ++j) sum += m[j][n] * x[j];
    return sum / p2[n];
  };
  return {forward(0), forward(1), x[0] - 1.0};
}

std::complex<double> step_tm11_ratio(double r1_cm, double r2_cm, double wl_cm) {
  const StepModes s = step_modes(r1_cm, r2_cm, wl_cm);
  return s.tm11 / s.te11;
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
    return step_tm11_ratio(w[i - 1].r_cm, w[i].r_cm, wl_cm) *
           std::polar(1.0, tm11_phase_slip(horn, w[i].z_cm, wl_cm));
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
