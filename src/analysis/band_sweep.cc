#include "analysis/band_sweep.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "analysis/radiation_pattern.h"
#include "base/pattern_cut.h"
#include "base/to_float.h"
#include "design/horn_line.h"

namespace zolv {
namespace {

// Step of the pattern in which the taper's angle is sought, degrees; the
// crossing is interpolated linearly in dB between two steps.
constexpr float kCrossingStepDeg = 0.1f;

// What a figure may pass its bound by before it is taken for no horn's: the
// tables' own rounding, far below anything the bounds are for.
constexpr double kImpossibleMarginDb = 0.05;

std::optional<float> taper_crossing(const PlanePattern& p, float level) {
  std::vector<double> deg, db;
  for (const PatternPoint& x : p.points) {
    deg.push_back(x.degrees);
    db.push_back(x.level ? *x.level : std::numeric_limits<double>::quiet_NaN());
  }
  const double at = first_crossing(deg, db, level);
  if (std::isnan(at)) return std::nullopt;
  return to_float(at);
}

// The gain of the aperture evenly lit and in phase, dBi: no horn of that
// aperture has more.
double aperture_gain_dbi(double a_cm, double b_cm, double wl_cm) {
  return 10 * std::log10(4 * std::numbers::pi * a_cm * b_cm / (wl_cm * wl_cm));
}

}  // namespace

GuideState guide_state(const HornRun& run, float f) {
  if (f <= run.cutoff_ghz) return GuideState::kBelowCutoff;
  if (f >= run.next_cutoff_ghz) return GuideState::kOvermoded;
  return GuideState::kPropagating;
}

namespace {

BandPoint point_at(const HornRun& run, const HornDesign& design, DesignPlan plan, float f,
                   float taper) {
  const DesignSetup setup = setup_at_frequency(run.setup, f);
  const HornRecord& k = design.horn;
  BandPoint p;
  p.freq_ghz = f;
  p.wl = setup.wl;
  p.guide = guide_state(run, f);
  // Exact at the design frequency: f / F is 1 and the product is exact.
  const double scale = static_cast<double>(f) / run.in.f;
  p.horn = horn_of_sides(setup, to_float(k.s1 * scale), k.d1, to_float(k.s2 * scale), k.d2);
  if (!p.horn) return p;
  DesignFlags flags = design_flags(setup, *p.horn, plan);
  // The horn is built: how its aperture was once read off the series' curve
  // says nothing at another frequency.
  flags.s_outside_series = false;
  const HornRecord kept = stored_horn(p.horn->horn);
  const RadiationPattern pattern = radiation_pattern(setup, kept, kCrossingStepDeg);
  for (Plane plane : {Plane::kH, Plane::kE}) {
    BandPlane& b = plane == Plane::kH ? p.h : p.e;
    const PlaneValues v = plane_values(setup, kept, plane);
    b.s = plane_values(setup, p.horn->horn, plane).s;
    if (plan != DesignPlan::kOptimumGain) b.level_db = flags.plane(plane).at_design.er;
    // Far beyond the tables the extrapolation gives levels no horn has.
    if (b.level_db && *b.level_db > 0 &&
        *b.level_db > pattern_rise_bound_db(v.s, plane == Plane::kH) + kImpossibleMarginDb) {
      b.level_db.reset();
      p.impossible = true;
    }
    b.taper_deg = taper_crossing(plane == Plane::kH ? pattern.h : pattern.e, -taper);
    b.centre = phase_centre(plane, v.s, v.slant);
  }
  p.gain_dbi = p.horn->horn.g;
  const double bound = aperture_gain_dbi(plane_values(setup, kept, Plane::kH).side,
                                         plane_values(setup, kept, Plane::kE).side, setup.wl);
  if (*p.gain_dbi > bound + kImpossibleMarginDb) {
    p.gain_dbi.reset();
    p.impossible = true;
  }
  p.flags = flags;
  return p;
}

}  // namespace

// Simpson's rule up to kRiseNumericS; beyond, the stationary point's share
// (the aperture's centre) with a margin that only loosens the bound.
constexpr double kRiseNumericS = 100;
constexpr double kRiseMarginDb = 1;

double pattern_rise_bound_db(double s, bool cosine) {
  const double pi = std::numbers::pi;
  const double whole = cosine ? 2 / pi : 1;  // of |E| over t from 0 to 1
  // From 0 to infinity the centre gives half of sqrt(1 / (2 S)).
  if (s > kRiseNumericS) return 20 * std::log10(whole * 2 * std::sqrt(2 * s)) + kRiseMarginDb;
  const int n = 2 * (1000 + static_cast<int>(64 * std::ceil(s)));
  double re = 0;
  double im = 0;
  for (int k = 0; k <= n; ++k) {
    const double t = static_cast<double>(k) / n;
    const double w = (k == 0 || k == n) ? 1 : (k % 2 == 1 ? 4 : 2);
    const double a = cosine ? std::cos(pi * t / 2) : 1;
    re += w * a * std::cos(2 * pi * s * t * t);
    im += w * a * std::sin(2 * pi * s * t * t);
  }
  const double summed = std::hypot(re, im) / (3.0 * n);
  return 20 * std::log10(whole / summed);
}

BandSpan default_band(float f) {
  return {to_float(0.8 * static_cast<double>(f)), to_float(1.2 * static_cast<double>(f)), 9};
}

std::vector<float> band_frequencies(const BandSpan& span) {
  std::vector<float> f;
  if (span.count == 1) return {span.low};
  const double step = (static_cast<double>(span.high) - span.low) / (span.count - 1);
  f.reserve(static_cast<std::size_t>(span.count));
  for (int i = 0; i < span.count; ++i) {
    f.push_back(i + 1 == span.count ? span.high : to_float(span.low + i * step));
  }
  return f;
}

BandSweep band_sweep(const HornRun& run, const HornDesign& design, DesignPlan plan,
                     const BandSpan& span) {
  BandSweep sweep;
  sweep.design_ghz = run.in.f;
  sweep.taper_db = plan == DesignPlan::kOptimumGain ? kUntaperedBandDb : run.in.et;
  for (float f : band_frequencies(span)) {
    sweep.points.push_back(point_at(run, design, plan, f, sweep.taper_db));
  }
  return sweep;
}

BandReport band_report(const ChosenDesign& chosen, const BandSpan& span) {
  return {chosen, band_sweep(chosen.run, chosen.design, chosen.plan, span)};
}

}  // namespace zolv
