/*
 * Turns a feed profile into the efficiencies of the dish it lights. The public functions first ask
 * usable whether the profile can serve. The efficiency functions then take their integrals from
 * sums, which walks the profile's samples up to the edge angle by each_interval, and
 * best_displacement runs maximum_within over aperture_efficiency. Angles are in radians, and a
 * result without a finite value comes back as none.
 */
#include "dish/dish_efficiency.h"

#include <cmath>
#include <complex>
#include <numbers>

#include "base/to_float.h"
#include "dish/dish_angles.h"

namespace zolv {
namespace {

// The integrals up to theta0, the trapezoid rule with the last interval cut
// at theta0 (values linear across it).
struct Sums {
  std::complex<double> c_tan;  // int c tan(t/2)
  double abs_tan = 0;          // int |c| tan(t/2)
  double c_sin = 0;            // int |c|^2 sin t
  double p_sin = 0;            // int power sin t
};

// Calls add with both sample indices, the angles t0 and t1, and w, the share of the interval
// inside theta0. For samples at 0.5 and 1 and theta0 at 0.8, w is 0.3 / 0.5 = 0.6. The angles must
// rise strictly, or w divides by zero.
template <typename F>
void each_interval(const FeedProfile& p, double theta0, F add) {
  for (std::size_t i = 1; i < p.theta.size() && p.theta[i - 1] < theta0; ++i) {
    const double t0 = p.theta[i - 1];
    const double t1 = std::min(p.theta[i], theta0);
    const double w = (t1 - t0) / (p.theta[i] - t0);
    add(i - 1, i, w, t0, t1);
  }
}

Sums sums(const FeedProfile& p, double theta0, double kd) {
  Sums s;
  auto c_at = [&](std::size_t i) {
    return p.mean_co[i] * std::polar(1.0, kd * std::cos(p.theta[i]));
  };
  each_interval(p, theta0, [&](std::size_t a, std::size_t b, double w, double t0, double t1) {
    const std::complex<double> ca = c_at(a);
    // The field is interpolated with the displacement's phase already in it, so the samples must
    // lie close enough to follow that phase.
    const std::complex<double> cb = ca + (c_at(b) - ca) * w;
    const double pa = p.power[a];
    const double pb = pa + (p.power[b] - pa) * w;
    const double h = (t1 - t0) / 2;
    s.c_tan += h * (ca * std::tan(t0 / 2) + cb * std::tan(t1 / 2));
    s.abs_tan += h * (std::abs(ca) * std::tan(t0 / 2) + std::abs(cb) * std::tan(t1 / 2));
    s.c_sin += h * (std::norm(ca) * std::sin(t0) + std::norm(cb) * std::sin(t1));
    s.p_sin += h * (pa * std::sin(t0) + pb * std::sin(t1));
  });
  return s;
}

// What the later divisions rest on: theta0 above 0 for cot2, a positive total for the scale, and
// samples that reach the edge. A NaN angle fails the comparisons.
bool usable(const FeedProfile& p, double theta0) {
  return p.theta.size() > 1 && theta0 > 0 && theta0 <= p.reach && p.total > 0 &&
         std::isfinite(p.total);
}

double cot2(double theta0) {
  const double t = std::tan(theta0 / 2);
  return 1 / (t * t);
}

}  // namespace

std::optional<double> aperture_efficiency(const FeedProfile& p, double theta0, double kd) {
  if (!usable(p, theta0)) return std::nullopt;
  const Sums s = sums(p, theta0, kd);
  const double e = cot2(theta0) * std::norm(s.c_tan) * (4 * kDishPi / p.total);
  // Fields near the ends of the doubles' range overflow the sums: no number.
  if (!std::isfinite(e)) return std::nullopt;
  return e;
}

std::optional<Efficiency> dish_efficiency(const FeedProfile& p, double theta0, double kd) {
  if (!usable(p, theta0)) return std::nullopt;
  const Sums s = sums(p, theta0, kd);
  const double scale = 4 * kDishPi / p.total;
  const double inside = 2 * kDishPi * s.p_sin * scale;
  Efficiency e;
  e.aperture = to_float(cot2(theta0) * std::norm(s.c_tan) * scale);
  e.spillover = to_float(inside / (4 * kDishPi));
  // A feed dark inside the edge, or with no co-polar field there, has
  // factors of no meaning; zero keeps their product the aperture efficiency.
  if (s.p_sin > 0) e.polarisation = to_float(s.c_sin / s.p_sin);
  if (s.c_sin > 0 && s.abs_tan > 0) {
    e.illumination = to_float(2 * cot2(theta0) * s.abs_tan * s.abs_tan / s.c_sin);
    e.phase = to_float(std::norm(s.c_tan) / (s.abs_tan * s.abs_tan));
  }
  // Fields near the ends of the doubles' range overflow the sums: no number.
  for (float v : {e.aperture, e.spillover, e.polarisation, e.illumination, e.phase}) {
    if (!std::isfinite(v) || v < 0) return std::nullopt;
  }
  // Keeps the two functions in step: where the aperture efficiency alone has no number, the
  // factors are not given either.
  if (!aperture_efficiency(p, theta0, kd)) return std::nullopt;
  return e;
}

std::optional<double> best_displacement(const FeedProfile& p, double theta0, double limit) {
  if (!usable(p, theta0) || !aperture_efficiency(p, theta0, 0)) return std::nullopt;
  // A displacement kd turns the edge's phase against the axis by kd (1 - cos theta0), so one step
  // is 0.1 radian of it. At 60 degrees that is a step of 0.2. The floor keeps the step finite for
  // tiny angles.
  return maximum_within([&](double kd) { return aperture_efficiency(p, theta0, kd); }, 0, limit,
                        0.1 / std::max(1 - std::cos(theta0), 1e-6));
}

std::optional<double> maximum_within(const std::function<std::optional<double>(double)>& f,
                                     double centre, double limit, double step) {
  // A point without a value counts as -1 and loses to an efficiency, which is 0 or more; f must
  // not go below 0 itself.
  auto value = [&](double x) {
    const std::optional<double> v = f(x);
    return v ? *v : -1.0;
  };
  // Rounding up makes the real step no longer than the one asked: a limit of 1 and a step of 0.3
  // give 7 intervals of about 0.286.
  const int n = std::max(1, static_cast<int>(std::ceil(2 * limit / step)));
  double best = centre - limit;
  double best_value = value(best);
  for (int i = 1; i <= n; ++i) {
    const double x = centre - limit + 2 * limit * i / n;
    const double v = value(x);
    if (v > best_value) {
      best = x;
      best_value = v;
    }
  }
  if (!f(best)) return std::nullopt;
  const double h = 2 * limit / n;
  double a = best - h;
  double b = best + h;
  const double g = (std::sqrt(5.0) - 1) / 2;
  double x1 = b - g * (b - a);
  double x2 = a + g * (b - a);
  double f1 = value(x1);
  double f2 = value(x2);
  // Each pass keeps 0.618 of the bracket and reuses one of the two inner values, so it costs one
  // call of f. After 80 passes the bracket is down to the rounding of a double.
  for (int i = 0; i < 80; ++i) {
    if (f1 < f2) {
      a = x1;
      x1 = x2;
      f1 = f2;
      x2 = a + g * (b - a);
      f2 = value(x2);
    } else {
      b = x2;
      x2 = x1;
      f2 = f1;
      x1 = b - g * (b - a);
      f1 = value(x1);
    }
  }
  return (a + b) / 2;
}

std::optional<double> blockage_efficiency(const FeedProfile& p, double theta0, double theta_b,
                                          double kd) {
  if (!usable(p, theta0) || !(theta_b >= 0)) return std::nullopt;
  const std::complex<double> whole = sums(p, theta0, kd).c_tan;
  if (std::abs(whole) == 0) return std::nullopt;
  const std::complex<double> shadow =
      theta_b > 0 ? sums(p, std::min(theta_b, theta0), kd).c_tan : std::complex<double>();
  // The normalisation cancels in the ratio. A shadow holding a tenth of the integral, in phase
  // with it, leaves 0.9 squared, or 0.81; no shadow leaves 1.
  const double e = std::norm(1.0 - shadow / whole);
  if (!std::isfinite(e)) return std::nullopt;
  return e;
}

EdgeLevels edge_levels(const FeedProfile& p, double theta0) {
  EdgeLevels e;
  if (!has_principal_planes(p) || !(theta0 <= p.reach) || p.theta.size() < 2) return e;
  auto level = [&](const std::vector<double>& power) -> std::optional<float> {
    std::size_t i = 1;
    while (i + 1 < p.theta.size() && p.theta[i] < theta0) ++i;
    // The power is interpolated, not its dB: halfway between 0.3 and 0.2, against 1 on the axis,
    // gives 0.25 or about -6 dB. A zero at the edge has no finite logarithm and so no level.
    const double w = (theta0 - p.theta[i - 1]) / (p.theta[i] - p.theta[i - 1]);
    const double edge = power[i - 1] + (power[i] - power[i - 1]) * w;
    const double db = 10 * std::log10(edge / power.front());
    if (!std::isfinite(db)) return std::nullopt;
    return to_float(db);
  };
  e.h_db = level(p.power_h);
  e.e_db = level(p.power_e);
  return e;
}

}  // namespace zolv
