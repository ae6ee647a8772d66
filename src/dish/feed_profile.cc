/*
 * Turns far-field cuts into a phi-averaged feed profile and evaluates the field between them.
 * cuts_profile splits the cuts into half-cuts, sorts them by phi and averages them with trapezoid
 * weights on one theta grid. The grid is then checked for coarseness, and the half-cuts are
 * unfolded by symmetry round the circle. feed_point reads that unfolded set, so it relies on
 * cut_phi being ascending and free of duplicates. Cuts and messages are in degrees, the profile in
 * radians.
 */
#include "dish/feed_profile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/shortest_text.h"
#include "dish/dish_angles.h"

namespace zolv {
namespace {

// The three vectors run in parallel, with theta in degrees, non-negative and ascending.
struct HalfCut {
  double phi = 0;  // degrees, [0, 360)
  std::vector<double> theta;
  std::vector<std::complex<double>> co, cross;
};

// fmod keeps the sign of its argument, so a negative remainder is lifted by a turn: -90 gives 270,
// and 540 gives 180.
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
    // The axis point passes both tests and so starts both halves. Inserting at the front turns the
    // mirrored angles ascending: -30, -10, 0 become 0, 10, 30.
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
  // upper_bound finds the first angle strictly above t, so the divisor below is positive even
  // where t falls on a grid angle. Outside the grid the end value is held.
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
  // Needs a non-empty list sorted by phi without duplicates, since the first and last entries
  // decide which symmetry applies.
  const std::size_t n = cuts.size();
  w->assign(n, 0.0);
  const double first = cuts.front().phi;
  const double last = cuts.back().phi;
  double span = 0;
  // Each gap is shared equally by its two ends: phi 0, 90, 180 collect 45, 90, 45, which over the
  // span of 180 gives weights 0.25, 0.5, 0.25.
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
      // The last half-cut is followed by the first, one turn later, so the gaps add up to exactly
      // 360.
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

// 2 pi times the trapezoid rule of power sin(theta), taking every `stride`th
// angle (and the last).
double sphere_power(const std::vector<double>& theta, const std::vector<double>& power,
                    std::size_t stride) {
  double total = 0;
  std::size_t last = 0;
  for (std::size_t i = stride; last + 1 < theta.size(); i += stride) {
    // Clamping j to the last index makes the final interval shorter when the stride does not
    // divide the grid: six angles at stride 2 use indices 0, 2, 4, 5.
    const std::size_t j = std::min(i, theta.size() - 1);
    const double a = power[last] * std::sin(theta[last]);
    const double b = power[j] * std::sin(theta[j]);
    total += 2 * std::numbers::pi * (a + b) / 2 * (theta[j] - theta[last]);
    last = j;
  }
  return total;
}

// Refuses a grid too coarse for the efficiencies' integrals, naming the step
// it needs: the trapezoid rule's error is about a third of the change when
// every other angle is left out, and goes as the step squared.
Status fine_enough(const FeedProfile& p) {
  double step = 0;
  for (std::size_t i = 1; i < p.theta.size(); ++i) {
    step = std::max(step, p.theta[i] - p.theta[i - 1]);
  }
  double needed = step;
  // With fewer than five angles, leaving out every other one says little about the error, so an
  // eighth of the reach is asked for instead.
  if (p.theta.size() < 5) {
    needed = std::min(needed, p.reach / 8);
  } else if (p.total > 0) {
    const double error = std::fabs(p.total - sphere_power(p.theta, p.power, 2)) / 3 / p.total;
    constexpr double kTolerance = 0.005;
    // The error goes as the step squared, hence the square root; 0.9 is a margin. An error of 0.02
    // gives sqrt(0.005 / 0.02) * 0.9, or 0.45 of the present step.
    if (error > kTolerance) needed = std::min(needed, step * std::sqrt(kTolerance / error) * 0.9);
  }
  double peak = 0;
  for (const std::complex<double>& c : p.mean_co) peak = std::max(peak, std::abs(c));
  constexpr double kTurn = 1.0;
  for (std::size_t i = 1; i < p.theta.size(); ++i) {
    const std::complex<double> a = p.mean_co[i - 1];
    const std::complex<double> b = p.mean_co[i];
    // Near a null the phase can jump by half a turn however fine the grid, so weak neighbours must
    // not drive the step.
    if (std::abs(a) < 0.1 * peak || std::abs(b) < 0.1 * peak) continue;
    const double turn = std::fabs(std::arg(b / a));
    // A turn of 2 radians across a 1 degree interval asks for 0.5 degrees.
    if (turn > kTurn) needed = std::min(needed, (p.theta[i] - p.theta[i - 1]) * kTurn / turn);
  }
  // needed starts at step and only shrinks; the slack keeps rounding alone from refusing a grid.
  if (needed < step * (1 - 1e-9)) {
    // Two significant figures, rounded down.
    const double deg = needed * kDegreesPerRadian;
    // For 0.376 degrees the unit is 0.01, and the step named is 0.37.
    const double unit = std::pow(10.0, std::floor(std::log10(deg)) - 1);
    return Status::Error("the cuts' step of " + deg_text(step * kDegreesPerRadian) +
                         " degrees is too coarse for the efficiencies' integrals: give " +
                         deg_text(std::floor(deg / unit) * unit) + " degrees or finer");
  }
  return Status();
}

// The half-cuts resampled on `theta` and unfolded round the circle.
void unfold(const std::vector<HalfCut>& halves, const std::vector<double>& theta, FeedProfile* p) {
  struct Entry {
    double phi;
    std::vector<std::complex<double>> co, cross;
  };
  std::vector<Entry> all;
  const double first = halves.front().phi;
  const double last = halves.back().phi;
  const bool both = first == 0 && last == 90;
  const bool one = first == 0 && last == 180;
  for (const HalfCut& h : halves) {
    Entry e{h.phi, {}, {}};
    for (double t : theta) {
      e.co.push_back(at(h.theta, h.co, t * kDegreesPerRadian));
      e.cross.push_back(at(h.theta, h.cross, t * kDegreesPerRadian));
    }
    // Copies e, so every mirrored call must come before e is moved into the list. One reflection
    // flips the cross-polar sign and two restore it: with both planes, phi 30 gives 150 and 330
    // flipped and 210 unflipped.
    auto mirrored = [&](double phi, bool odd) {
      Entry m{wrapped(phi), e.co, e.cross};
      if (odd) {
        for (std::complex<double>& x : m.cross) x = -x;
      }
      return m;
    };
    if (both) {
      all.push_back(mirrored(180 - h.phi, true));
      all.push_back(mirrored(180 + h.phi, false));
    }
    if (both || one) all.push_back(mirrored(360 - h.phi, true));
    all.push_back(std::move(e));
  }
  std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) { return a.phi < b.phi; });
  for (const Entry& e : all) {
    // Half-cuts on a symmetry plane mirror onto one another: phi 0 yields 0 and 180 twice each.
    // Sorting has put equal angles side by side, and dropping repeats keeps the divisor pb - pa in
    // feed_point from being zero.
    if (!p->cut_phi.empty() && e.phi / kDegreesPerRadian == p->cut_phi.back()) continue;
    p->cut_phi.push_back(e.phi / kDegreesPerRadian);
    p->cut_co.push_back(e.co);
    p->cut_cross.push_back(e.cross);
  }
  p->two_planes = both && halves.size() == 2;
}

}  // namespace

// Works on a local profile and moves it out at the end, so *profile is untouched on failure.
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
    // After the sort equal angles are neighbours. A cut at phi 0 with negative thetas collides
    // here with a separate cut at phi 180.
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
  // Closes the grid at the common reach when the first half-cut has no angle there: a 10 degree
  // grid with a reach of 85 ends 70, 80, 85.
  if (p.theta.back() < p.reach) p.theta.push_back(p.reach);
  for (double t : p.theta) {
    std::complex<double> co;
    double power = 0;
    for (std::size_t i = 0; i < halves.size(); ++i) {
      const HalfCut& h = halves[i];
      const std::complex<double> c = at(h.theta, h.co, t * kDegreesPerRadian);
      const std::complex<double> x = at(h.theta, h.cross, t * kDegreesPerRadian);
      // The co-polar field is summed as complex values, so phase differences round phi can cancel,
      // while the power sums squared magnitudes and cannot.
      co += w[i] * c;
      const double pw = std::norm(c) + std::norm(x);
      power += w[i] * pw;
      if (h.phi == 0) p.power_h.push_back(pw);
      if (h.phi == 90) p.power_e.push_back(pw);
    }
    p.mean_co.push_back(co);
    p.power.push_back(power);
  }
  // The order matters: fine_enough compares against p.total and reads mean_co, both of which must
  // be filled first.
  p.total = sphere_power(p.theta, p.power, 1);
  ZOLV_RETURN_IF_ERROR(fine_enough(p));
  unfold(halves, p.theta, &p);
  *profile = std::move(p);
  return Status();
}

FeedPoint feed_point(const FeedProfile& p, double theta, double phi, double kd) {
  // The negated comparison also turns away a NaN theta.
  if (p.cut_phi.empty() || !(theta <= p.reach)) return {};
  const auto hi = std::upper_bound(p.theta.begin(), p.theta.end(), theta);
  // Keeps i between 1 and the last index so that i - 1 and i bound an interval; theta equal to the
  // reach takes the last interval with weight 1.
  std::size_t i = hi == p.theta.begin() ? 1 : static_cast<std::size_t>(hi - p.theta.begin());
  i = std::min(i, p.theta.size() - 1);
  const double wt = (theta - p.theta[i - 1]) / (p.theta[i] - p.theta[i - 1]);
  auto on_cut = [&](const std::vector<std::complex<double>>& v) {
    return v[i - 1] * (1 - wt) + v[i] * wt;
  };
  const double two_pi = 2 * std::numbers::pi;
  double f = std::fmod(phi, two_pi);
  if (f < 0) f += two_pi;
  const std::size_t n = p.cut_phi.size();
  std::size_t b = static_cast<std::size_t>(std::upper_bound(p.cut_phi.begin(), p.cut_phi.end(), f) -
                                           p.cut_phi.begin());
  // Picks the cuts on either side of f, wrapping at the ends; adding n first avoids unsigned
  // underflow when b is 0. With cuts at 350 and 10 degrees and f at 5, pb becomes 370 and f 365,
  // so w is 15 / 20.
  const std::size_t a = (b + n - 1) % n;
  b %= n;
  double pa = p.cut_phi[a];
  double pb = p.cut_phi[b];
  if (pb <= pa) pb += two_pi;
  if (f < pa) f += two_pi;
  const double quarter = std::numbers::pi / 2;
  double w = (f - pa) / (pb - pa);
  // Within one quadrant, linear in sin^2 phi.
  if (std::floor(pa / quarter + 1e-9) == std::floor(pb / quarter - 1e-9)) {
    const double sa = std::sin(pa) * std::sin(pa);
    const double sb = std::sin(pb) * std::sin(pb);
    // For f at 300 degrees between cuts at 270 and 360, w is (0.75 - 1) / (0 - 1) = 0.25, against
    // 1/3 by plain angle. When the two sines squared nearly match, the plain weight stays,
    // avoiding a division by almost zero.
    if (std::fabs(sb - sa) > 1e-12) w = (std::sin(f) * std::sin(f) - sa) / (sb - sa);
  }
  FeedPoint out;
  out.co = on_cut(p.cut_co[a]) * (1 - w) + on_cut(p.cut_co[b]) * w;
  out.cross = on_cut(p.cut_cross[a]) * (1 - w) + on_cut(p.cut_cross[b]) * w;
  if (p.two_planes) {
    // cut_co[0] is phi 0 (H), cut_co[1] phi 90 (E).
    out.cross += (on_cut(p.cut_co[1]) - on_cut(p.cut_co[0])) * std::sin(phi) * std::cos(phi);
  }
  const std::complex<double> shift = std::polar(1.0, kd * std::cos(theta));
  return {out.co * shift, out.cross * shift};
}

// The two vectors are filled only by half-cuts at exactly 0 and 90 degrees.
bool has_principal_planes(const FeedProfile& p) { return !p.power_h.empty() && !p.power_e.empty(); }

}  // namespace zolv
