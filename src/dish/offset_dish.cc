#include "dish/offset_dish.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <vector>

#include "base/to_float.h"
#include "dish/dish_angles.h"

namespace zolv {
namespace {

using Vec = std::array<double, 3>;
using CVec = std::array<std::complex<double>, 3>;

double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The aperture's grid: the midpoint rule in the radius from the circle's
// centre and round it, fine enough for 1e-4 in the efficiencies.
constexpr int kRings = 96;
constexpr int kSpokes = 144;

struct Sample {
  double x = 0, y = 0;  // from the circle's centre, cm
  double weight = 0;    // its area, cm^2
  double feed_cos = 0;  // of the angle off the feed's axis
  std::complex<double> co, cross;
};

// The reflected field, over the distance from the focus, at (x, y) of the
// parent's aperture plane.
struct ApertureField {
  std::complex<double> co, cross;
  double feed_cos = 0;
};

ApertureField aperture_field(const FeedProfile& p, const OffsetDish& d, double tilt, double x,
                             double y, double kd) {
  const double f = d.focal_cm;
  const double rho = std::hypot(x, y);
  const double theta = 2 * std::atan(rho / (2 * f));
  const double phi = std::atan2(y, x);
  const double r = f + rho * rho / (4 * f);
  const Vec u = {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                 -std::cos(theta)};
  const Vec ez = {std::sin(tilt), 0, -std::cos(tilt)};
  const Vec ex = {std::cos(tilt), 0, std::sin(tilt)};
  const Vec ey = {0, -1, 0};
  const double ct = std::clamp(dot(u, ez), -1.0, 1.0);
  const double t = std::acos(ct);
  const double ph = std::atan2(dot(u, ey), dot(u, ex));
  const FeedPoint fp = feed_point(p, t, ph, kd);
  const double sp = std::sin(ph);
  const double cp = std::cos(ph);
  // Ludwig's third definition undone: the theta and phi components.
  const std::complex<double> e_t = fp.co * sp + fp.cross * cp;
  const std::complex<double> e_p = fp.co * cp - fp.cross * sp;
  const double st = std::sin(t);
  CVec e{};
  for (int i = 0; i < 3; ++i) {
    const double t_hat = ct * cp * ex[i] + ct * sp * ey[i] - st * ez[i];
    const double p_hat = -sp * ex[i] + cp * ey[i];
    e[i] = e_t * t_hat + e_p * p_hat;
  }
  Vec n = {-u[0], -u[1], 1 - u[2]};
  const double len = std::sqrt(dot(n, n));
  for (double& v : n) v /= len;
  const std::complex<double> ne = n[0] * e[0] + n[1] * e[1] + n[2] * e[2];
  // The co-polar reference is the parent's y: the feed's E plane reflected.
  return {(2.0 * ne * n[1] - e[1]) / r, (2.0 * ne * n[0] - e[0]) / r, ct};
}

std::vector<Sample> samples(const FeedProfile& p, const OffsetDish& d, double kd) {
  const double tilt = offset_tilt(d);
  const double radius = d.diameter_cm / 2;
  const double centre = d.height_cm + radius;
  std::vector<Sample> out;
  out.reserve(static_cast<std::size_t>(kRings) * kSpokes);
  const double dr = radius / kRings;
  const double da = 2 * kDishPi / kSpokes;
  for (int i = 0; i < kRings; ++i) {
    const double rr = (i + 0.5) * dr;
    for (int j = 0; j < kSpokes; ++j) {
      const double a = (j + 0.5) * da;
      Sample s;
      s.x = rr * std::cos(a);
      s.y = rr * std::sin(a);
      s.weight = rr * dr * da;
      const ApertureField field = aperture_field(p, d, tilt, centre + s.x, s.y, kd);
      s.co = field.co;
      s.cross = field.cross;
      s.feed_cos = field.feed_cos;
      out.push_back(s);
    }
  }
  return out;
}

bool offset_usable(const FeedProfile& p, const OffsetDish& d) {
  return p.total > 0 && std::isfinite(p.total) && !p.cut_phi.empty() && d.focal_cm > 0 &&
         d.diameter_cm > 0;
}

// The aperture efficiency with the feed moved kd / k from where `all` was
// taken: each sample's field turns by kd times its cosine off the feed's axis.
std::optional<double> aperture_only(const std::vector<Sample>& all, const FeedProfile& p,
                                    const OffsetDish& d, double kd) {
  std::complex<double> sum;
  for (const Sample& s : all) sum += s.weight * s.co * std::polar(1.0, kd * s.feed_cos);
  const double area = kDishPi * d.diameter_cm * d.diameter_cm / 4;
  const double e = std::norm(sum) / (area * p.total);
  if (!std::isfinite(e)) return std::nullopt;
  return e;
}

}  // namespace

double offset_tilt(const OffsetDish& d) {
  const double upper = 2 * std::atan((d.height_cm + d.diameter_cm) / (2 * d.focal_cm));
  const double lower = 2 * std::atan(d.height_cm / (2 * d.focal_cm));
  return (upper + lower) / 2;
}

std::optional<OffsetFigures> offset_figures(const FeedProfile& p, const OffsetDish& d, double kd,
                                            std::optional<double> wl) {
  if (!offset_usable(p, d)) return std::nullopt;
  const std::vector<Sample> all = samples(p, d, kd);
  std::complex<double> sum;
  double abs_sum = 0;
  double co_power = 0;
  double power = 0;
  for (const Sample& s : all) {
    sum += s.weight * s.co;
    abs_sum += s.weight * std::abs(s.co);
    co_power += s.weight * std::norm(s.co);
    power += s.weight * (std::norm(s.co) + std::norm(s.cross));
  }
  const double area = kDishPi * d.diameter_cm * d.diameter_cm / 4;
  OffsetFigures out;
  Efficiency& e = out.efficiency;
  e.aperture = to_float(std::norm(sum) / (area * p.total));
  e.spillover = to_float(power / p.total);
  if (power > 0) e.polarisation = to_float(co_power / power);
  if (co_power > 0 && abs_sum > 0) {
    e.illumination = to_float(abs_sum * abs_sum / (area * co_power));
    e.phase = to_float(std::norm(sum) / (abs_sum * abs_sum));
  }
  for (float v : {e.aperture, e.spillover, e.polarisation, e.illumination, e.phase}) {
    if (!std::isfinite(v) || v < 0) return std::nullopt;
  }
  const double tilt = offset_tilt(d);
  auto level = [&](double x) {
    const ApertureField a = aperture_field(p, d, tilt, x, 0, kd);
    return std::norm(a.co) + std::norm(a.cross);
  };
  const double middle = level(d.height_cm + d.diameter_cm / 2);
  if (middle > 0) {
    out.upper_rim_db = 10 * std::log10(level(d.height_cm + d.diameter_cm) / middle);
    out.lower_rim_db = 10 * std::log10(level(d.height_cm) / middle);
  }
  if (wl && std::norm(sum) > 0) {
    // The cross-polar far field is odd across the plane of the offset and
    // peaks in the plane square to it, within the main beam: a grid within
    // half a beamwidth (wl / D) of that plane and up to 3 from the axis.
    const double k = 2 * kDishPi / *wl;
    const double bw = *wl / d.diameter_cm;
    double peak = 0;
    for (int i = -2; i <= 2; ++i) {
      for (int j = 1; j <= 12; ++j) {
        const double su = i * 0.25 * bw;
        const double sv = j * 0.25 * bw;
        std::complex<double> cross;
        for (const Sample& s : all) {
          cross += s.weight * s.cross * std::polar(1.0, k * (s.x * su + s.y * sv));
        }
        peak = std::max(peak, std::norm(cross));
      }
    }
    const double db = 10 * std::log10(peak / std::norm(sum));
    if (std::isfinite(db)) out.cross_peak_db = db;
  }
  return out;
}

std::optional<double> offset_displacement(const FeedProfile& p, const OffsetDish& d, double limit) {
  if (!offset_usable(p, d)) return std::nullopt;
  const double half = (2 * std::atan((d.height_cm + d.diameter_cm) / (2 * d.focal_cm)) -
                       2 * std::atan(d.height_cm / (2 * d.focal_cm))) /
                      2;
  // The symmetric cone of the same half-angle about the feed's axis puts the
  // feed near its place; the true integral then searches ten steps about it.
  const std::optional<double> guess = best_displacement(p, half, limit);
  if (!guess) return std::nullopt;
  const std::vector<Sample> all = samples(p, d, 0);
  const double step = 0.1 / std::max(1 - std::cos(half), 1e-6);
  return maximum_within([&](double kd) { return aperture_only(all, p, d, kd); }, *guess, 10 * step,
                        step);
}

}  // namespace zolv
