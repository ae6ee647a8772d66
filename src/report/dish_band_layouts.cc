/*
 * Writes the chosen horn's behaviour across a frequency band as warnings, as a table for a reader
 * and as CSV. Each band point is wrapped in an otherwise empty row so that the column readers made
 * for whole feeds can be used again. The table hides columns that do not apply to the dish, while
 * the CSV writes all of them.
 */
#include "base/shortest_text.h"
#include "base/text.h"
#include "report/band_layouts.h"
#include "report/dish_chosen.h"
#include "report/dish_columns.h"
#include "report/dish_layouts.h"

namespace zolv {
namespace {

// A band's point as a row, for the columns of a feed's figures.
DishRow band_row(const DishBandPoint& p) {
  // Only the result is filled in, so a column used for a band must read nothing else from the row;
  // one that reads the design or the horn's sides would come out empty.
  DishRow row;
  row.result = p.result;
  return row;
}

}  // namespace

std::vector<std::string> dish_band_warnings(const DishReport& r, const DishBand& b) {
  const HornRun& run = r.runs[r.rows[b.row].run];
  std::string below, over;
  for (const DishBandPoint& p : b.points) {
    // Any state but below cut-off picks the second list, but the test below lets propagating
    // points add to neither. Each list thus becomes at most one warning that names all its
    // frequencies.
    std::string& list = p.guide == GuideState::kBelowCutoff ? below : over;
    if (p.guide != GuideState::kPropagating)
      list += (list.empty() ? "" : ", ") + shortest_text(p.freq_ghz);
  }
  std::vector<std::string> out;
  if (!below.empty()) {
    out.push_back("at " + below + " GHz: the guide is below its cut-off " +
                  decimals_text(run.cutoff_ghz, 3) + " GHz: nothing propagates to the horn");
  }
  if (!over.empty()) {
    out.push_back("at " + over + " GHz: the guide carries a second mode from " +
                  decimals_text(run.next_cutoff_ghz, 3) +
                  " GHz: the horn's aperture field no longer holds");
  }
  return out;
}

std::string dish_band_table(const DishReport& r, const DishBand& b) {
  std::string out;
  for (const std::string& line : dish_lines(r)) out += line + "\n";
  for (const std::string& line : band_lines(r, b)) out += line + "\n";
  const std::vector<const Column*> columns = band_columns();
  out += "\n" + dish_pad("GHz", 9);
  for (const Column* c : columns) {
    if (shown(*c, r)) out += dish_pad(c->table_head, 9);
  }
  out += "\n";
  for (const DishBandPoint& p : b.points) {
    const DishRow row = band_row(p);
    out += dish_pad(decimals_text(p.freq_ghz, 3), 9);
    for (const Column* c : columns) {
      if (shown(*c, r)) out += dish_pad(fixed_or_dash(c->value(row), c->decimals), 9);
    }
    std::vector<std::string> notes;
    // An exact comparison: the mark appears only where a band point holds the very same float as
    // the design frequency.
    if (p.freq_ghz == b.design_ghz) notes.emplace_back("design");
    // Tests the first character, so a state whose words are an empty string adds no note.
    if (*guide_words(p.guide)) notes.emplace_back(guide_words(p.guide));
    if (!p.result.efficiency) notes.push_back(p.result.why_none);
    if (!notes.empty()) out += "  " + joined_text(notes, ",");
    out += "\n";
  }
  out +=
      "\nThe columns as in `zolv dish`: the efficiencies, the dish's directivity (with e_bl),\n"
      "the illumination of the rim and the spillover's noise, each at its frequency.\n";
  return out;
}

std::string dish_band_csv(const DishReport& /*r*/, const DishBand& b) {
  // No column is tested with shown(), so the CSV has the same fields for every kind of dish; those
  // that do not apply stay empty.
  const std::vector<const Column*> columns = band_columns();
  std::string out = "freq_ghz,guide,feed_distance_cm,";
  for (const Column* c : columns) out += std::string(c->csv_head) + ",";
  out += "feed_directivity_dbi\n";
  const auto cell = [](const std::optional<float>& v) {
    // A missing or non-finite value becomes an empty field, not the dash of the table, so a
    // numeric column holds only numbers.
    return v && std::isfinite(*v) ? shortest_text(*v) : std::string();
  };
  for (const DishBandPoint& p : b.points) {
    const DishRow row = band_row(p);
    out += shortest_text(p.freq_ghz) + "," + guide_code(p.guide) + "," +
           shortest_text(b.feed_distance_cm) + ",";
    for (const Column* c : columns) out += cell(c->value(row)) + ",";
    out += cell(p.result.feed_directivity_dbi) + "\n";
  }
  return out;
}

}  // namespace zolv
