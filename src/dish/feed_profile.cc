#include "dish/feed_profile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/shortest_text.h"
#include "dish/dish_angles.h"

namespace zolv {
namespace {

struct HalfCut {
  double phi = 0;  // degrees, [0, 360)
  std::vector<double> theta;
  std::vector<std::complex<double>> co, cross;
};

double wrapped(double phi) {
  double p = std::fmod(phi, 360.0);
  if (p < 0) p += 360.0;
  return p;
}

// The half-cuts of a cut: its theta >= 0 points, and its theta <= 0 points
// mirrored, each when it has more than the axis.
void split(const FeedCut& c, std::vector<HalfCut>* out) {
  HalfCut plus{wrapped(c.phi_deg), {}, {}, {}};
  HalfCut minus{wrapped(c.phi_deg + 180.0), {}, {}, {}};
  for (std::size_t i = 0; i < c.theta_deg.size(); ++i) {
    const double t = c.theta_deg[i];
    if (t >= 0) {
      plus.theta.push_back(t);
      plus.co.push_back(std::complex<double>(c.co[i]));
      plus.cross.push_back(std::complex<double>(c.cross[i]));
    }
    if (t <= 0) {
      minus.theta.insert(minus.theta.begin(), -t);
      minus.co.insert(minus.co.begin(), std::complex<double>(c.co[i]));
      minus.cross.insert(minus.cross.begin(), std::complex<double>(c.cross[i]));
    }
  }
  if (plus.theta.size() > 1) out->push_back(std::move(plus));
  if (minus.theta.size() > 1) out->push_back(std::move(minus));
}

// Linear interpolation of `values` given at `theta` (ascending), at t.
template <typename T>
T at(const std::vector<double>& theta, const std::vector<T>& values, double t) {
  const auto hi = std::upper_bound(theta.begin(), theta.end(), t);
  if (hi == theta.begin()) return values.front();
  if (hi == theta.end()) return values.back();
  const auto i = static_cast<std::size_t>(hi - theta.begin());
  const double w = (t - theta[i - 1]) / (theta[i] - theta[i - 1]);
  return values[i - 1] * (1.0 - w) + values[i] * w;
}

std::string deg_text(double d) { return shortest_text(static_cast<float>(d)); }

// Weights of the half-cuts in the phi average (summing to 1), by the
// trapezoid rule over the span they cover; a failure when they cover none.
Status phi_weights(const std::vector<HalfCut>& cuts, std::vector<double>* w) {
  const std::size_t n = cuts.size();
  w->assign(n, 0.0);
  const double first = cuts.front().phi;
  const double last = cuts.back().phi;
  double span = 0;
  if (first == 0 && (last == 90 || last == 180)) {
    span = last;
    for (std::size_t i = 0; i + 1 < n; ++i) {
      const double gap = cuts[i + 1].phi - cuts[i].phi;
      (*w)[i] += gap / 2;
      (*w)[i + 1] += gap / 2;
    }
  } else {
    span = 360;
    for (std::size_t i = 0; i < n; ++i) {
      const double next = i + 1 < n ? cuts[i + 1].phi : cuts.front().phi + 360.0;
      const double gap = next - cuts[i].phi;
      if (gap > 90) {
        return Status::Error("the cuts leave phi from " + deg_text(cuts[i].phi) + " to " +
                             deg_text(wrapped(next)) +
                             " degrees uncovered: give cuts at phi 0 and 90 (a feed symmetric "
                             "about both principal planes), 0 to 180, or round the circle");
      }
      (*w)[i] += gap / 2;
      (*w)[(i + 1) % n] += gap / 2;
    }
  }
  for (double& x : *w) x /= span;
  return Status();
}

}  // namespace

Status cuts_profile(std::span<const FeedCut> cuts, FeedProfile* profile) {
  std::vector<HalfCut> halves;
  for (const FeedCut& c : cuts) split(c, &halves);
  if (halves.size() < 2) {
    return Status::Error(
        "a feed needs two or more cuts (phi 0 and 90 at least), each with more "
        "than the axis");
  }
  std::sort(halves.begin(), halves.end(),
            [](const HalfCut& a, const HalfCut& b) { return a.phi < b.phi; });
  double reach = 180;
  for (std::size_t i = 0; i < halves.size(); ++i) {
    const HalfCut& h = halves[i];
    if (i > 0 && h.phi == halves[i - 1].phi) {
      return Status::Error("two cuts give phi " + deg_text(h.phi) + " degrees");
    }
    if (h.theta.front() != 0) {
      return Status::Error("the cut of phi " + deg_text(h.phi) + " degrees starts at theta " +
                           deg_text(h.theta.front()) + ", not on the axis");
    }
    reach = std::min(reach, h.theta.back());
  }
  std::vector<double> w;
  ZOLV_RETURN_IF_ERROR(phi_weights(halves, &w));

  FeedProfile p;
  p.reach = reach / kDegreesPerRadian;
  for (double t : halves.front().theta) {
    if (t <= reach) p.theta.push_back(t / kDegreesPerRadian);
  }
  if (p.theta.back() < p.reach) p.theta.push_back(p.reach);
  for (double t : p.theta) {
    std::complex<double> co;
    double power = 0;
    for (std::size_t i = 0; i < halves.size(); ++i) {
      const HalfCut& h = halves[i];
      const std::complex<double> c = at(h.theta, h.co, t * kDegreesPerRadian);
      const std::complex<double> x = at(h.theta, h.cross, t * kDegreesPerRadian);
      co += w[i] * c;
      const double pw = std::norm(c) + std::norm(x);
      power += w[i] * pw;
      if (h.phi == 0) p.power_h.push_back(pw);
      if (h.phi == 90) p.power_e.push_back(pw);
    }
    p.mean_co.push_back(co);
    p.power.push_back(power);
  }
  // The trapezoid rule over theta; nothing beyond the reach.
  for (std::size_t i = 1; i < p.theta.size(); ++i) {
    const double a = p.power[i - 1] * std::sin(p.theta[i - 1]);
    const double b = p.power[i] * std::sin(p.theta[i]);
    p.total += 2 * std::numbers::pi * (a + b) / 2 * (p.theta[i] - p.theta[i - 1]);
  }
  *profile = std::move(p);
  return Status();
}

bool has_principal_planes(const FeedProfile& p) { return !p.power_h.empty() && !p.power_e.empty(); }

}  // namespace zolv
