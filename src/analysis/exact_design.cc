#include "analysis/exact_design.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

#include "analysis/horn_analysis.h"
#include "base/shortest_text.h"
#include "base/text.h"
#include "base/to_float.h"
#include "tables/grids.h"

namespace zolv {
namespace {

// The scan for the first crossing moves u by this much at the design angle:
// finer than any lobe of the tables (0.1 apart), so no crossing is stepped over.
constexpr double kScanStepU = 0.01;
// Before the design angle the level may dip this far below the taper and the
// angle still counts as on the main lobe: the parabolas of the tables jump by
// about a thousandth of a decibel where their stencils change.
constexpr double kLobeSlackDb = 0.01;
constexpr int kRootBisections = 80;

float last_u() { return analysis_u_grid().back(); }
float last_s() { return pattern_s_grid().back(); }

const PatternTable& table_of(Plane p) {
  return p == Plane::kH ? h_plane_pattern() : e_plane_pattern();
}

double sin_of_degrees(float degrees) { return std::sin(static_cast<double>(degrees) / kRad); }

std::string plane_name(Plane p) { return std::string(1, upper_letter(p)) + "-plane"; }

// dB by which the plane is brighter than the taper at its design angle; a
// level without value (no field there) counts as far below.
double excess(const DesignSetup& setup, Plane plane, float s, float side) {
  const std::optional<float> level = level_at(setup, plane, s, side, design_angle(setup, plane));
  if (!level) return -std::numeric_limits<double>::infinity();
  return static_cast<double>(*level) + setup.in.et;
}

// The level stays above the taper from the axis up to the design angle, so
// the taper is met on the main lobe and not on a shoulder or side lobe.
bool on_main_lobe(const DesignSetup& setup, Plane plane, float s, float side) {
  const double wl = setup.wl;
  const double u_end = side / wl * sin_of_degrees(design_angle(setup, plane));
  for (int k = 0; k * kScanStepU < u_end - kScanStepU / 2; ++k) {
    const auto degrees = to_float(std::asin(k * kScanStepU * wl / side) * kRad);
    const std::optional<float> level = level_at(setup, plane, s, side, degrees);
    if (!level || *level + setup.in.et < -kLobeSlackDb) return false;
  }
  return true;
}

// A plane whose S may follow its side; none where the geometry has no value
// or S leaves the tables.
struct PlaneSolve {
  const DesignSetup& setup;
  Plane plane;
  std::function<std::optional<float>(float side)> s_of;
};

struct Root {
  std::optional<float> side;
  ExactMiss miss = ExactMiss::kNone;
};

// Between a side above the taper and one at or below it, the side whose level
// is nearest the taper.
float bisect(const PlaneSolve& p, float above, float below) {
  const auto excess_at = [&p](float side) {
    const std::optional<float> s = p.s_of(side);
    return s ? excess(p.setup, p.plane, *s, side) : -std::numeric_limits<double>::infinity();
  };
  for (int i = 0; i < kRootBisections; ++i) {
    const auto mid = to_float((static_cast<double>(above) + below) / 2);
    if (mid == above || mid == below) break;
    (excess_at(mid) > 0 ? above : below) = mid;
  }
  return std::fabs(excess_at(above)) <= std::fabs(excess_at(below)) ? above : below;
}

// The first side from `low` up to `high` at which the level falls through the
// taper on the main lobe.
Root solve_side(const PlaneSolve& p, double low, double high) {
  const double step = kScanStepU * p.setup.wl / sin_of_degrees(design_angle(p.setup, p.plane));
  bool ever_above = false;
  std::optional<float> previous;  // a side above the taper just before
  for (int k = 0; low + k * step <= high; ++k) {
    const auto side = to_float(low + k * step);
    const std::optional<float> s = p.s_of(side);
    if (!s) break;
    if (excess(p.setup, p.plane, *s, side) > 0) {
      previous = side;
      ever_above = true;
      continue;
    }
    if (previous) {
      const float root = bisect(p, *previous, side);
      const std::optional<float> s_root = p.s_of(root);
      if (s_root && on_main_lobe(p.setup, p.plane, *s_root, root) &&
          std::fabs(excess(p.setup, p.plane, *s_root, root)) <= kExactToleranceDb) {
        return {root, ExactMiss::kNone};
      }
    }
    previous.reset();
  }
  return {std::nullopt, ever_above ? ExactMiss::kBeyondTables : ExactMiss::kBelowOnAxis};
}

ExactDesign missed(ExactMiss miss, Plane plane, float side = 0) {
  ExactDesign d;
  d.miss = miss;
  d.miss_plane = plane;
  d.side = side;
  return d;
}

}  // namespace

float design_angle(const DesignSetup& setup, Plane plane) {
  return plane == Plane::kH ? setup.in.thd : setup.in.ted;
}

std::optional<float> level_at(const DesignSetup& setup, Plane plane, float s, float side,
                              float degrees) {
  return further_angle(table_of(plane), s, side, setup.wl, 0, degrees).er;
}

ExactDesign exact_design(const DesignSetup& setup, float s1) {
  const Plane first = setup.first;
  const Plane second = setup.second();
  const double wl = setup.wl;

  // Past the last row the levels are the tables' extrapolation, nothing to
  // solve against.
  if (!(s1 <= last_s())) return missed(ExactMiss::kBeyondTables, first);
  // The first plane keeps its S; its main lobe starts at the smallest u.
  const PlaneSolve first_solve{setup, first, [s1](float) { return std::optional<float>(s1); }};
  const double reach1 = last_u() * wl / sin_of_degrees(design_angle(setup, first));
  const Root r1 = solve_side(first_solve, kScanStepU / 10 * wl, reach1);
  if (!r1.side) return missed(r1.miss, first);
  const float d1 = *r1.side;
  const float w1 = setup.guide_side(first);
  if (!(d1 > w1)) return missed(ExactMiss::kUnderGuide, first, d1);

  // The second plane flares over the first plane's axial length: its S grows
  // from 0 at the guide's side.
  const PlaneSolve second_solve{setup, second, [&setup, s1, d1](float side) {
                                  const std::optional<float> s =
                                      second_plane_s(setup, s1, d1, side);
                                  if (!s || !(*s >= 0 && *s <= last_s()))
                                    return std::optional<float>();
                                  return s;
                                }};
  const double w2 = setup.guide_side(second);
  const double reach2 = last_u() * wl / sin_of_degrees(design_angle(setup, second));
  if (!(reach2 > w2)) return missed(ExactMiss::kBeyondTables, second);
  // From just beyond the guide's side: on it S has no value.
  const double step2 = kScanStepU * wl / sin_of_degrees(design_angle(setup, second));
  const Root r2 = solve_side(second_solve, w2 + step2 / 100, reach2);
  if (!r2.side) {
    return missed(r2.miss == ExactMiss::kBelowOnAxis ? ExactMiss::kUnderGuide : r2.miss, second);
  }
  const float d2 = *r2.side;
  const std::optional<float> s2 = second_solve.s_of(d2);
  std::optional<HornDesign> horn =
      s2 ? horn_of_sides(setup, s1, d1, *s2, d2) : std::optional<HornDesign>();
  if (!horn) return missed(ExactMiss::kNoFiniteFormula, second);
  ExactDesign d;
  d.design = horn;
  return d;
}

std::string exact_miss_text(const DesignSetup& setup, const ExactDesign& d) {
  const Plane p = d.miss_plane;
  const float deg = design_angle(setup, p);
  const std::string level =
      "-" + shortest_text(setup.in.et) + " dB at " + shortest_text(deg) + " deg";
  const std::string guide = decimals_text(setup.guide_side(p), 3) + " cm";
  switch (d.miss) {
    case ExactMiss::kNone:
      return "";
    case ExactMiss::kBelowOnAxis: {
      const double obliquity = 20 * std::log10((1 + std::cos(static_cast<double>(deg) / kRad)) / 2);
      std::string text = "even the smallest " + plane_name(p) + " aperture is below " + level;
      if (obliquity <= -setup.in.et) {
        text += " (the obliquity factor alone is " + decimals_text(obliquity, 2) + " dB there)";
      } else {
        text += ": the pattern of this S is that low on the axis";
      }
      return text;
    }
    case ExactMiss::kBeyondTables:
      return "no " + plane_name(p) + " aperture reaches " + level +
             " within the pattern tables (u up to " + decimals_text(last_u(), 1) + ", S up to " +
             decimals_text(last_s(), 1) + ")";
    case ExactMiss::kUnderGuide:
      if (d.side > 0) {
        return "the " + plane_name(p) + " aperture that reaches " + level + ", " +
               decimals_text(d.side, 3) + " cm, is smaller than the guide (" + guide + ")";
      }
      return "the " + plane_name(p) + " aperture would have to be smaller than the guide (" +
             guide + ") to reach " + level;
    case ExactMiss::kNoFiniteFormula:
      return "the horn's geometry has no finite value";
  }
  return "";
}

}  // namespace zolv
