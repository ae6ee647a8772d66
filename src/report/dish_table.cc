/*
 * Renders a DishReport as a padded table with notes for reading, as CSV, and as a small table that
 * sets further results beside the predicted one. All three walk dish_columns(), so the order of
 * the figures and the way they are read from a row come from one list. The two readable tables ask
 * shown() which columns suit the report, while the CSV writes them all so that its header does not
 * depend on the dish. Rows are known by their index in r.rows, which is also what r.chosen holds,
 * so filtering passes indices on and not rows. The comparison, and the CSV when given further
 * results, read the chosen row and need r.chosen to be set.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <span>
#include <string_view>
#include <utility>

#include "base/shortest_text.h"
#include "base/text.h"
#include "report/dish_chosen.h"
#include "report/dish_columns.h"
#include "report/dish_layouts.h"

namespace zolv {
namespace {

// The rows the table lists: in a compact scan the chosen one and the best of
// each taper (one that may be chosen, else one with a number, the highest
// e_ap), in their order.
std::vector<std::size_t> listed_rows(const DishReport& r, DishRows which) {
  std::vector<std::size_t> out;
  if (which == DishRows::kAll || !r.taper_scan) {
    for (std::size_t i = 0; i < r.rows.size(); ++i) out.push_back(i);
    return out;
  }
  // Pairs compare by their first member, then by the second: a row that may be chosen at 0.48
  // ranks (1, 0.48) and beats a ruled-out one at 0.55, ranked (0, 0.55). The -1 puts a row without
  // an efficiency below one that has a number.
  auto rank = [&](std::size_t i) {
    const DishRow& row = r.rows[i];
    const float e = row.result.efficiency ? row.result.efficiency->aperture : -1.0f;
    return std::pair{may_choose(row) ? 1 : 0, e};
  };
  // Maps a taper to the index of its best row so far. Rows without a taper share the key 0 and so
  // compete as one group.
  std::map<float, std::size_t> best;
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    const float t = r.rows[i].taper_db.value_or(0);
    const auto it = best.find(t);
    // The comparison is strict, so of two equal rows the earlier one stays.
    if (it == best.end() || rank(i) > rank(it->second)) best[t] = i;
  }
  // A second pass over the rows, because the map is sorted by taper and would lose the report's
  // order. One test covers both grounds for listing, so a chosen row that is also the best of its
  // taper appears once.
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    const auto it = best.find(r.rows[i].taper_db.value_or(0));
    if (r.chosen == i || (it != best.end() && it->second == i)) out.push_back(i);
  }
  return out;
}

// A cell with a comma, a quote or a newline is wrapped in quotes and its own quotes are doubled: a
// "b", c becomes "a ""b"", c". Other text passes unchanged.
std::string csv_cell(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace

// The heading and the rows apply the same shown() test and the same width of 9; changing one
// without the other would shift the figures away from their heads.
std::string dish_table(const DishReport& r, DishRows which) {
  std::string out;
  for (const std::string& line : dish_lines(r)) out += line + "\n";
  out += "\n ";
  for (const Column& c : dish_columns()) {
    if (shown(c, r)) out += dish_pad(c.table_head, 9);
  }
  out += "  why not chosen\n";
  const std::vector<std::size_t> listed = listed_rows(r, which);
  // Gathers the reasons printed in the rows, so that the legend below explains those and no
  // others.
  std::vector<SetAside> used;
  for (std::size_t i : listed) {
    const DishRow& row = r.rows[i];
    // With no feed chosen the empty optional equals no index, and no row gets the star.
    out += r.chosen == i ? "*" : " ";
    for (const Column& c : dish_columns()) {
      if (shown(c, r)) out += dish_pad(fixed_or_dash(c.value(row), c.decimals), 9);
    }
    // The table has room for the first reason alone, and that one alone enters the legend; the CSV
    // carries the full list.
    if (!row.reasons.empty()) {
      out += "  " + reason_short(row, row.reasons.front());
      used.push_back(row.reasons.front().why);
    }
    out += "\n";
  }
  out += "\n";
  if (listed.size() < r.rows.size()) {
    out += "the chosen feed and the best horn of each taper: " + std::to_string(listed.size()) +
           " of " + std::to_string(r.rows.size()) + " designs (--all lists them all)\n";
  }
  if (!r.skipped_tapers.empty()) {
    std::vector<std::string> tapers;
    for (float t : r.skipped_tapers) tapers.push_back(shortest_text(t));
    out += "tapers " + joined_text(tapers, ", ") + " dB skipped: edge angle " +
           decimals_text(r.geometry.edge_deg, 2) +
           " deg is beyond the angle at which a pyramidal horn from the tables gives so small a "
           "taper\n";
  }
  out += r.chosen ? "* the chosen feed: the highest aperture efficiency among the feeds no "
                    "reason rules out\n"
                  : "no feed chosen: every feed has a reason against it\n";
  const auto said = [&](SetAside why) {
    return std::find(used.begin(), used.end(), why) != used.end();
  };
  // The order here is the order of the printed legend, whatever the order in the rows. A reason
  // without an entry would stand in the table unexplained.
  const std::pair<SetAside, const char*> legend[] = {
      {SetAside::kNoDesign, "no design: the plan finds no aperture for the taper"},
      {SetAside::kBeyondTables,
       "beyond the tables' reach: its aperture (u) or S lies past the pattern tables"},
      {SetAside::kNotHorn, "not a horn: its numbers are no horn (the codes say which)"},
      {SetAside::kTaperMissed, "taper missed: its own analysis misses the taper at the edge"},
      {SetAside::kSplitBeam, "a flag: split_beam: its peak lies off the axis"},
      {SetAside::kWiderThanDish, "wider than the dish: a side not below the dish's diameter"},
      {SetAside::kNoNumber, "no number: no efficiency in this dish (the JSON says why)"},
      {SetAside::kLower, "e_ap lower: a feed to choose, below the chosen one"},
  };
  for (const auto& [why, text] : legend) {
    if (said(why)) out += "  " + std::string(text) + "\n";
  }
  out +=
      "S: of the first design plane; A, B: the H- and E-plane sides. feed: the aperture's\n"
      "distance from the focal point towards the dish at the highest e_ap (the efficiencies\n"
      "are there); PC: the distances the phase centres imply; mean: the loss with the feed\n"
      "at their mean; rim: the illumination of the rim, feed level less space loss.\n";
  if (is_offset(r)) {
    out +=
        "Offset: the efficiencies by one integration over the projected aperture; rim up,\n"
        "lo: the aperture field at the far and near rim against its centre; xpol: the dish's\n"
        "peak cross-polar level against its co-polar peak.\n";
  } else {
    out += "e_bl: the shadow of the " +
           std::string(r.geometry.kind == ReflectorKind::kCassegrain ? "subreflector"
                                                                     : "feed's aperture") +
           " on the aperture field, a factor of dish dBi.\n";
  }
  out += "T_sp: the spillover's share of the antenna temperature, the spilled power at " +
         decimals_text(r.noise.t_ground_k, 0) + " K.\n";
  if (r.noise.t_receiver_k) {
    out += "G/T: dish dBi over T_sp plus the receiver's " +
           decimals_text(*r.noise.t_receiver_k, 0) + " K.\n";
  }
  const std::vector<std::string> block = chosen_block(r);
  if (!block.empty()) out += "\n";
  for (const std::string& line : block) out += line + "\n";
  return out;
}

// Writes the report's rows, then one row for each full-wave result. The "pattern" column exists
// just when there are such results, so the header and the row ends test the same condition.
std::string dish_csv(const DishReport& r, std::span<const LabelledResult> full_wave) {
  std::string out;
  for (const Column& c : dish_columns()) out += std::string(c.csv_head) + ",";
  out += full_wave.empty() ? "candidate,chosen,reasons\n" : "candidate,chosen,reasons,pattern\n";
  std::vector<std::pair<DishRow, std::string>> listed;
  for (const DishRow& row : r.rows) listed.emplace_back(row, "predicted");
  for (const LabelledResult& x : full_wave) {
    // A copy of the chosen row with its result replaced: the horn, its taper and its reasons stay
    // those of the chosen feed. This reads *r.chosen, so full_wave must be empty when nothing is
    // chosen.
    DishRow row = r.rows[*r.chosen];
    row.result = x.result;
    listed.emplace_back(row, x.label);
  }
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const DishRow& row = listed[i].first;
    for (const Column& c : dish_columns()) {
      // A missing or non-finite value leaves its cell empty but keeps the comma, so later cells
      // stay under their heads.
      const std::optional<float> v = c.value(row);
      out += (v && std::isfinite(*v) ? shortest_text(*v) : std::string()) + ",";
    }
    std::vector<std::string> codes;
    for (const SetAsideReason& x : row.reasons) codes.emplace_back(reason_code(x.why));
    const std::string reasons = joined_text(codes, ";");
    // Indices from r.rows.size() on are the full-wave rows, which count as chosen too: with 12
    // rows and row 3 chosen, rows 3, 12 and 13 say true.
    out += std::string(may_choose(row) ? "true" : "false") + "," +
           (r.chosen == i || (i >= r.rows.size() && r.chosen) ? "true" : "false") + "," +
           csv_cell(reasons) + (full_wave.empty() ? "" : "," + listed[i].second) + "\n";
  }
  return out;
}

// Lays the table on its side, one line for a figure and one column for a result. r.chosen must be
// set.
std::string dish_comparison_table(const DishReport& r, std::span<const LabelledResult> others) {
  std::string out = dish_pad("", 12) + dish_pad("predicted", 12);
  for (const LabelledResult& x : others) out += dish_pad(x.label, 12);
  out += "\n";
  // Starts with copies of the chosen row; the first keeps the predicted result and row i + 1 takes
  // others[i], matching the order of the heads above.
  std::vector<DishRow> rows(others.size() + 1, r.rows[*r.chosen]);
  for (std::size_t i = 0; i < others.size(); ++i) rows[i + 1].result = others[i].result;
  // The feed's figures in the dish, from e_ap on; the horn's own come before.
  bool figures = false;
  for (const Column& c : dish_columns()) {
    // Once the "aperture" column is met the flag stays true, so the columns from there on are
    // printed. This leans on the order of dish_columns().
    figures = figures || std::string_view(c.csv_head) == "aperture";
    if (!figures || !shown(c, r)) continue;
    out += dish_pad(c.table_head, 12);
    for (const DishRow& row : rows) out += dish_pad(fixed_or_dash(c.value(row), c.decimals), 12);
    out += "\n";
  }
  return out;
}

}  // namespace zolv
