#include "analysis/pick_design.h"

#include <algorithm>
#include <cmath>

#include "analysis/exact_design.h"
#include "analysis/radiation_pattern.h"

namespace zolv {
namespace {

// Step of the pattern in which a split beam's off-axis peak is sought, degrees.
constexpr float kSplitStepDeg = 0.25f;

// Every value one a horn can have: finite, S and lengths above 0, flares
// inside 0 to 90 degrees, each aperture wider than the guide side it flares
// from, a gain above 0.
bool is_horn_shaped(const DesignSetup& setup, const DesignRow& row) {
  const HornRecord& h = row.design->horn;
  for (float v : {h.s1, h.d1, h.alpha1, h.r1, h.s2, h.d2, h.alpha2, h.r2, h.g, row.axial_length}) {
    if (!std::isfinite(v)) return false;
  }
  for (Plane p : {setup.first, setup.second()}) {
    const PlaneValues v = plane_values(setup, h, p);
    if (!(v.s > 0 && v.slant > 0 && v.alpha > 0 && v.alpha < 90 && v.side > setup.guide_side(p))) {
      return false;
    }
  }
  return row.axial_length > 0 && h.g > 0;
}

bool split(const PlanePattern& p) {
  if (p.points.empty() || !p.points.front().level) return true;
  float peak = *p.points.front().level;
  for (const PatternPoint& point : p.points) {
    if (point.level) peak = std::max(peak, *point.level);
  }
  return peak - *p.points.front().level > kPickSplitDb;
}

// The key by which `rule` ranks: the smaller the better.
float rank_key(PickRule rule, const DesignRow& row) {
  const HornRecord& h = row.design->horn;
  switch (rule) {
    case PickRule::kShortest:
      return row.axial_length;
    case PickRule::kGain:
      return -h.g;
    case PickRule::kFlattest:
      return std::max(h.s1, h.s2);
  }
  return 0;
}

}  // namespace

std::optional<PickRule> pick_rule_named(std::string_view name) {
  if (name == "shortest") return PickRule::kShortest;
  if (name == "gain") return PickRule::kGain;
  if (name == "flattest") return PickRule::kFlattest;
  return std::nullopt;
}

std::string pick_rule_name(PickRule rule) {
  switch (rule) {
    case PickRule::kShortest:
      return "shortest";
    case PickRule::kGain:
      return "gain";
    case PickRule::kFlattest:
      return "flattest";
  }
  return "";
}

PickCriteria pick_criteria(const DesignReport& report, const DesignRow& row) {
  PickCriteria c;
  if (!row.design) return c;
  const DesignSetup& setup = report.run.setup;
  c.horn = is_horn_shaped(setup, row);
  float miss = 0;
  for (Plane p : {setup.first, setup.second()}) {
    const PlaneValues v = plane_values(setup, row.stored, p);
    const std::optional<float> level = level_at(setup, p, v.s, v.side, design_angle(setup, p));
    if (!level) return c;
    miss = std::max(miss, std::fabs(*level + setup.in.et));
  }
  c.taper_miss_db = miss;
  const RadiationPattern pattern = radiation_pattern(setup, row.stored, kSplitStepDeg);
  c.split_beam = split(pattern.h) || split(pattern.e);
  return c;
}

DesignPick pick_design(const DesignReport& report, PickRule rule) {
  DesignPick pick;
  pick.rule = pick_rule_name(rule);
  std::optional<std::size_t>& best = pick.chosen;
  for (std::size_t i = 0; i < report.rows.size(); ++i) {
    const DesignRow& row = report.rows[i];
    pick.qualifies.push_back(pick_criteria(report, row).qualifies());
    if (!pick.qualifies.back()) continue;
    if (!best || rank_key(rule, row) < rank_key(rule, report.rows[*best])) best = i;
  }
  return pick;
}

}  // namespace zolv
