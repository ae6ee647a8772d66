#include "analysis/aperture_pattern.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/circular_pattern.h"
#include "analysis/horn_analysis.h"
#include "design/horn_design.h"
#include "tables/pattern_tables.h"

namespace zolv {
namespace {

constexpr double kPiD = std::numbers::pi;

// Cuts a quadrant per wavelength of the longer side: the field's lobes
// across phi at the widest angles number about the side in wavelengths.
constexpr double kCutsPerWavelength = 3;

// Simpson's nodes and weights over half a side [0, d/2], each node's weight
// times the aperture field there.
struct SideNodes {
  std::vector<double> x;
  std::vector<std::complex<double>> g;
};

SideNodes side_nodes(double d, double apex, double wl, bool cosine) {
  const double k = 2 * kPiD / wl;
  const double half = d / 2;
  // The edge's phase and the steering phase over half the side, in turns:
  // some 24 nodes a turn keep Simpson's rule well inside 1e-6.
  const double edge_turns = half * half / (std::hypot(half, apex) + apex) / wl;
  const int n = 2 * static_cast<int>(std::ceil(12 * (edge_turns + half / wl + 1)));
  SideNodes s;
  const double h = half / n;
  for (int i = 0; i <= n; ++i) {
    const double x = h * i;
    const double w = (i == 0 || i == n) ? h / 3 : (i % 2 ? 4 * h / 3 : 2 * h / 3);
    // The path beyond the apex's axial distance, written to keep its digits
    // when x is small against the apex.
    const double extra = x * x / (std::hypot(x, apex) + apex);
    const double amplitude = cosine ? std::cos(kPiD * x / d) : 1.0;
    s.x.push_back(x);
    s.g.push_back(w * std::polar(amplitude, -k * extra));
  }
  return s;
}

// F(s) = 2 int_0^{d/2} field(x) cos(k x s) dx on the sines i / (size - 1),
// divided by F(0).
std::vector<std::complex<double>> side_table(double d, double apex, double wl, bool cosine) {
  const SideNodes nodes = side_nodes(d, apex, wl, cosine);
  const double k = 2 * kPiD / wl;
  // Some 400 points a lobe of the pattern (a lobe spans 2 wl / d in sine)
  // keep the linear interpolation within 1e-4 of the peak.
  const int size = 1 + static_cast<int>(std::ceil(200 * (d / wl + 2)));
  std::vector<std::complex<double>> t(static_cast<std::size_t>(size));
  for (int i = 0; i < size; ++i) {
    const double sine = static_cast<double>(i) / (size - 1);
    std::complex<double> sum;
    for (std::size_t j = 0; j < nodes.x.size(); ++j)
      sum += nodes.g[j] * std::cos(k * nodes.x[j] * sine);
    t[static_cast<std::size_t>(i)] = sum;
  }
  const std::complex<double> axis = t.front();
  for (std::complex<double>& v : t) v /= axis;
  return t;
}

std::complex<double> factor_at(const std::vector<std::complex<double>>& t, double sine) {
  if (t.size() < 2) return 0;  // no pattern
  const double at = std::min(std::fabs(sine), 1.0) * static_cast<double>(t.size() - 1);
  const auto i = std::min(static_cast<std::size_t>(at), t.size() - 2);
  const double w = at - static_cast<double>(i);
  return t[i] * (1 - w) + t[i + 1] * w;
}

double apex_distance(const PlaneValues& v) {
  const double half = v.side / 2.0;
  const double slant = v.slant;
  return slant > half ? std::sqrt(slant * slant - half * half) : 0.0;
}

}  // namespace

ApertureHorn aperture_horn(const PlaneValues& h, const PlaneValues& e, double wl_cm) {
  return {h.side, e.side, apex_distance(h), apex_distance(e), wl_cm};
}

AperturePattern aperture_pattern(const ApertureHorn& horn) {
  AperturePattern p;
  p.wl_cm = horn.wl_cm;
  p.fx = side_table(horn.a_cm, horn.apex_h_cm, horn.wl_cm, true);
  p.fy = side_table(horn.b_cm, horn.apex_e_cm, horn.wl_cm, false);
  return p;
}

HornField horn_field(const AperturePattern& p, double theta, double phi) {
  if (!p.c0.empty()) return circular_horn_field(p, theta, phi);
  const double st = std::sin(theta);
  const double huygens = (1 + std::cos(theta)) / 2;
  return {huygens * factor_at(p.fx, st * std::cos(phi)) * factor_at(p.fy, st * std::sin(phi)), 0.0};
}

namespace {

// The longer side in wavelengths: the tables hold 200 points a wavelength
// of the side and 400 more (see side_table).
double longer_side_wl(const AperturePattern& p) {
  return static_cast<double>(std::max({p.fx.size(), p.fy.size(), p.c0.size()}) - 1) / 200 - 2;
}

}  // namespace

int phi_intervals(const AperturePattern& p) {
  return std::max(6, static_cast<int>(std::ceil(kCutsPerWavelength * longer_side_wl(p))));
}

double feed_cut_step(const AperturePattern& p) {
  // Halvings keep the step exact in a float and a divisor of 180.
  double step = 0.5;
  for (double side = longer_side_wl(p); side > 6 + 1e-9; side /= 2) step /= 2;
  return step;
}

std::vector<PatternCut> feed_cuts(const AperturePattern& p, double step_deg) {
  std::vector<PatternCut> cuts;
  const int n = phi_intervals(p);
  for (int k = 0; k <= n; ++k) {
    const double phi = 90.0 * k / n;
    PatternCut c;
    c.phi_deg = phi;
    const int last = static_cast<int>(std::floor(180 / step_deg + 1e-9));
    for (int i = 0; i <= last; ++i) {
      const double t = i * step_deg;
      const HornField f = horn_field(p, t * kPiD / 180, phi * kPiD / 180);
      c.theta_deg.push_back(t);
      c.co.push_back(f.co);
      c.cross.push_back(f.cross);
    }
    cuts.push_back(std::move(c));
  }
  return cuts;
}

std::optional<double> integral_level_db(const AperturePattern& p, Plane plane, double degrees) {
  const double phi = plane == Plane::kH ? 0 : kPiD / 2;
  const double db = 20 * std::log10(std::abs(horn_field(p, degrees * kPiD / 180, phi).co));
  if (!std::isfinite(db)) return std::nullopt;
  return db;
}

std::vector<LevelGap> level_gaps(const AperturePattern& p, const DesignSetup& setup,
                                 const HornRecord& horn, float h_deg, float e_deg) {
  std::vector<LevelGap> gaps;
  for (const auto& [plane, degrees] : {std::pair{Plane::kH, h_deg}, std::pair{Plane::kE, e_deg}}) {
    const PlaneValues v = plane_values(setup, horn, plane);
    const PatternTable& table = plane == Plane::kH ? h_plane_pattern() : e_plane_pattern();
    const std::optional<float> tables = further_angle(table, v.s, v.side, setup.wl, 0, degrees).er;
    const std::optional<double> integral = integral_level_db(p, plane, degrees);
    if (!tables || !std::isfinite(*tables) || !integral) continue;
    if (std::fabs(*integral - *tables) > kLevelGapDb) {
      gaps.push_back({plane, degrees, *tables, *integral});
    }
  }
  return gaps;
}

double aperture_directivity_dbi(const AperturePattern& p) {
  if (!p.c0.empty()) return circular_directivity_dbi(p);
  // The midpoint rule over a quadrant (the power is even about both
  // principal planes), fine enough for the narrowest beam of the tables.
  const double lobes = static_cast<double>(std::max(p.fx.size(), p.fy.size())) / 200;
  const int nt = std::max(720, static_cast<int>(std::ceil(32 * lobes)));
  const int np = std::max(90, nt / 4);
  double total = 0;
  for (int i = 0; i < nt; ++i) {
    const double t = (i + 0.5) * kPiD / nt;
    double ring = 0;
    for (int j = 0; j < np; ++j) ring += std::norm(horn_field(p, t, (j + 0.5) * kPiD / 2 / np).co);
    total += ring * std::sin(t);
  }
  total *= 4 * (kPiD / nt) * (kPiD / 2 / np);
  return 10 * std::log10(4 * kPiD / total);
}

}  // namespace zolv
