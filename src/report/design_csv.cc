/*
 * Writes a design report as CSV: a header row, then one row a design, solved or not. The fields
 * after first_plane come from design_columns, whose list fixes both the header and the order of
 * the values, so a row must yield one field for every column, empty where there is no value.
 */
#include <cmath>

#include "base/shortest_text.h"
#include "base/text.h"
#include "report/design_columns.h"
#include "report/design_layouts.h"
#include "report/design_notes.h"

namespace zolv {
namespace {

// Codes in one field, apart by spaces (no comma, so no quoting).
std::string field(const std::vector<std::string>& codes) { return joined_text(codes, " "); }

}  // namespace

std::string design_csv(const DesignReport& report) {
  const std::vector<DesignColumn> columns = design_columns(report, Plane::kH, Plane::kE);
  std::string text = "s,solved,valid,invalid,flags,first_plane";
  for (const DesignColumn& c : columns) text += "," + c.key;
  // With --pick, a last column says which row is chosen.
  const std::optional<DesignPick>& pick = report.pick;
  if (pick) text += ",chosen";
  text += "\n";
  const std::string first(1, upper_letter(report.run.setup.first));
  for (std::size_t i = 0; i < report.rows.size(); ++i) {
    const DesignRow& row = report.rows[i];
    // With a pick that chose nothing, chosen equals no index and every row says false.
    const std::string chosen = !pick ? "" : pick->chosen == i ? ",true" : ",false";
    text += shortest_text(row.s);
    if (!row.design.has_value()) {
      // Leaves flags and first_plane empty, then adds one comma a column: two columns give ",,"
      // and so two empty fields.
      text += ",false,false,no_solution,," + std::string(columns.size(), ',') + chosen + "\n";
      continue;
    }
    text += is_horn(row) ? ",true,true," : ",true,false,";
    text += field(verdict_codes(row.verdict));
    text += ",";
    if (row.flags) text += field(flag_codes(*row.flags));
    text += ",";
    text += first;
    for (const DesignColumn& c : columns) {
      text += ",";
      const std::optional<float> v = c.value(row);
      if (v && std::isfinite(*v)) text += shortest_text(*v);
    }
    text += chosen + "\n";
  }
  return text;
}

}  // namespace zolv
