/*
 * Reads a finished horn's pattern back from the tables and marks where it falls short.
 * design_flags rounds the horn once, and plane_flags judges each plane, with find_peak scanning
 * for an off-axis peak. The findings that need the wanted taper or the map come last, and a gain
 * run returns before them. Levels use the rounded horn, while the limits on S, side and gain use
 * the unrounded one.
 */
#include "analysis/design_flags.h"

#include <cmath>

#include "base/to_float.h"
#include "design/horn_line.h"

namespace zolv {
namespace {

// Step in u at which the pattern's peak is sought: the tables' columns are
// 0.1 apart, and a parabola between them moves little within half a step.
constexpr double kPeakStepU = 0.05;

// The largest level of the plane's pattern from the axis out to where u
// leaves the tables (or 90 degrees), and where it is.
void find_peak(const PatternTable& table, float s, float side, float wl, float on_axis,
               PlaneFlags* f) {
  // Starting from the axis level keeps dip_db from going negative; a pattern that only falls
  // leaves the peak at 0 degrees.
  float peak = on_axis;
  f->peak_deg = 0;
  // u is side sin(angle) / wl, so side / wl is its value at 90 degrees: a 6 cm side at wl 3 cm
  // stops the scan at u = 2, and u = 1 is 30 degrees.
  const double reach = std::fmin(static_cast<double>(kLastTabulatedU), side / wl);
  for (int k = 1; k * kPeakStepU <= reach; ++k) {
    const double sine = k * kPeakStepU * wl / side;
    // Rounding can push the last sine just over 1, where asin would give NaN.
    const auto deg = to_float(std::asin(std::fmin(sine, 1.0)) * kRad);
    const std::optional<float> level = further_angle(table, s, side, wl, 0, deg).er;
    if (level && *level > peak) {
      peak = *level;
      f->peak_deg = deg;
    }
  }
  f->dip_db = to_float(static_cast<double>(peak) - on_axis);
  f->split_beam = *f->dip_db > kSplitBeamDb;
}

PlaneFlags plane_flags(const DesignSetup& setup, const HornRecord& core, const HornRecord& kept,
                       Plane p) {
  const bool first = p == setup.first;
  const PatternTable& table = *setup.plane_tables[first ? 0 : 1];
  const float s = first ? kept.s1 : kept.s2;
  const float side = first ? kept.d1 : kept.d2;
  PlaneFlags f;
  f.s = first ? core.s1 : core.s2;
  f.side = first ? core.d1 : core.d2;
  f.design_deg = p == Plane::kH ? setup.in.thd : setup.in.ted;
  f.at_design = further_angle(table, s, side, setup.wl, kept.g, f.design_deg);
  f.beyond_tables = f.at_design.u > kLastTabulatedU;
  // Without an axis level there is nothing to measure from: dip_db stays empty and split_beam
  // false.
  const std::optional<float> on_axis = further_angle(table, s, side, setup.wl, 0, 0).er;
  if (on_axis) find_peak(table, s, side, setup.wl, *on_axis, &f);
  f.s_beyond_tables = f.s > kLastTabulatedS;
  f.small_aperture = f.side < kSmallApertureWl * setup.wl;
  return f;
}

}  // namespace

bool DesignFlags::any() const {
  for (const PlaneFlags* p : {&h, &e}) {
    if (p->beyond_tables || p->split_beam || p->s_beyond_tables || p->small_aperture ||
        p->map_off) {
      return true;
    }
  }
  return taper_missed || s_outside_series || low_gain;
}

DesignFlags design_flags(const DesignSetup& setup, const HornDesign& design, DesignPlan plan) {
  const HornRecord& core = design.horn;
  const HornRecord kept = stored_horn(core);
  DesignFlags f;
  f.h = plane_flags(setup, core, kept, Plane::kH);
  f.e = plane_flags(setup, core, kept, Plane::kE);
  // Written as a negated range so that a NaN S also counts as outside.
  f.s_outside_series = plan == DesignPlan::kModifiedAngle &&
                       !(core.s1 >= kFirstSeriesFirstS && core.s1 <= kLastTabulatedS);
  f.gain = core.g;
  f.wl = setup.wl;
  f.low_gain = core.g < kLowGainDbi;
  if (plan == DesignPlan::kOptimumGain) {
    for (PlaneFlags* p : {&f.h, &f.e}) p->beyond_tables = false;
    return f;
  }
  const std::optional<float>& level_h = f.h.at_design.er;
  const std::optional<float>& level_e = f.e.at_design.er;
  if (level_h && level_e) {
    // Levels are negative and et positive: for et 10, levels of -9.70 and -10.01 give a miss of
    // 0.30, under the limit.
    const double wanted = -static_cast<double>(setup.in.et);
    f.taper_miss_db =
        to_float(std::fmax(std::fabs(*level_h - wanted), std::fabs(*level_e - wanted)));
    f.taper_missed = *f.taper_miss_db > kTaperMissDb;
  } else {
    f.taper_missed = true;
  }
  f.map = map_neighbours(setup.in.et, setup.in.thd, setup.in.ted, setup.first, core.s1);
  for (Plane p : {Plane::kH, Plane::kE}) {
    const MapOffsets& o = f.map.plane(p);
    (p == Plane::kH ? f.h : f.e).map_off =
        o.count > 0 && std::fmax(-o.low_db, o.high_db) > kTaperMissDb;
  }
  return f;
}

}  // namespace zolv
