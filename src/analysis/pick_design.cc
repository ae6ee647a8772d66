/*
 * Ranks the designs of a report and picks one. Each row is first reduced to its criteria, and only
 * rows that qualify are compared by the key of the rule, where the smallest key wins.
 */
#include "analysis/pick_design.h"

#include <algorithm>

namespace zolv {
namespace {

// The key by which `rule` ranks: the smaller the better.
float rank_key(PickRule rule, const DesignRow& row) {
  // Reads the design unchecked, so call it only for rows that qualify.
  const HornRecord& h = row.design->horn;
  switch (rule) {
    case PickRule::kShortest:
      return row.axial_length;
    case PickRule::kGain:
      // Negated so that the highest gain gets the smallest key: 20 becomes -20 and beats -18.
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

PickCriteria pick_criteria(const DesignRow& row) {
  PickCriteria c;
  c.horn = is_horn(row);
  // Without flags the taper miss stays empty, which alone keeps the row from qualifying.
  if (!c.horn || !row.flags) return c;
  const DesignFlags& f = *row.flags;
  c.taper_miss_db = f.taper_miss_db;
  c.split_beam = f.h.split_beam || f.e.split_beam;
  return c;
}

DesignPick pick_design(const DesignReport& report, PickRule rule) {
  DesignPick pick;
  pick.rule = pick_rule_name(rule);
  std::optional<std::size_t>& best = pick.chosen;
  for (std::size_t i = 0; i < report.rows.size(); ++i) {
    const DesignRow& row = report.rows[i];
    pick.qualifies.push_back(pick_criteria(row).qualifies());
    if (!pick.qualifies.back()) continue;
    // Strictly less, so a later row with an equal key does not replace the earlier one.
    if (!best || rank_key(rule, row) < rank_key(rule, report.rows[*best])) best = i;
  }
  return pick;
}

}  // namespace zolv
