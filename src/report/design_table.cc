#include <algorithm>
#include <cmath>

#include "base/fixed_format.h"
#include "base/shortest_text.h"
#include "report/design_columns.h"
#include "report/design_layouts.h"
#include "report/design_notes.h"

namespace zolv {
namespace {

std::string right(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// The reports write .5 and -.5; a person reads 0.5 and -0.5 more easily.
std::string with_zero(std::string text) {
  const std::size_t point = text.find('.');
  if (point == 0 || (point == 1 && text[0] == '-')) text.insert(point, "0");
  return text;
}

std::string fixed(const std::optional<float>& v, int decimals) {
  if (!v || !std::isfinite(*v)) return "-";
  return with_zero(format_fixed_widening(*v, 0, decimals));
}

std::string header(const DesignReport& report) {
  const HornRun& run = report.run;
  const DesignSetup& setup = run.setup;
  const std::string first(1, upper_letter(setup.first));
  std::string text = "Edge taper " + shortest_text(run.in.et) + " dB at H " +
                     shortest_text(run.in.thd) + " deg, E " + shortest_text(run.in.ted) + " deg; " +
                     shortest_text(run.in.f) + " GHz; guide " + run.guide_label;
  if (run.guide_label.rfind("typed", 0) != 0) {
    text += " (" + shortest_text(run.in.a) + " x " + shortest_text(run.in.b) + " cm)";
  }
  text += "\nModified angles H " +
          with_zero(format_fixed_widening(to_degrees(setup.thdm()), 0, 2)) + " deg, E " +
          with_zero(format_fixed_widening(to_degrees(setup.tedm()), 0, 2)) + " deg; wavelength " +
          shortest_text(setup.wl) + " cm; first plane " + first + "\n\n";
  return text;
}

// What follows a row: why it is no horn.
std::string row_note(const DesignRow& row, bool reasons) {
  if (!row.design) return "no solution";
  if (row.verdict.ok()) return "";
  return reasons ? "not a horn: " + verdict_text(row.verdict, false) : "not a horn";
}

// Aligned columns under their headings, each as wide as its widest cell; a
// design without solution shows its S and says so, one that is not a horn
// says why (`reasons`) or that it is not.
std::string aligned(const std::vector<const DesignColumn*>& columns,
                    const std::vector<DesignRow>& rows, bool reasons) {
  std::vector<std::vector<std::string>> cells;
  std::vector<std::size_t> widths;
  widths.reserve(columns.size());
  for (const DesignColumn* c : columns) widths.push_back(c->heading.size());
  for (const DesignRow& row : rows) {
    std::vector<std::string> line;
    if (row.design.has_value()) {
      for (const DesignColumn* c : columns) line.push_back(fixed(c->value(row), c->decimals));
    } else {
      line.push_back(with_zero(format_fixed_widening(row.s, 0, 4)));
    }
    for (std::size_t i = 0; i < line.size(); ++i) widths[i] = std::max(widths[i], line[i].size());
    cells.push_back(std::move(line));
  }
  const std::string gap = "  ";
  std::string text;
  for (std::size_t i = 0; i < columns.size(); ++i)
    text += gap + right(columns[i]->heading, widths[i]);
  text += "\n";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t i = 0; i < cells[r].size(); ++i) text += gap + right(cells[r][i], widths[i]);
    const std::string note = row_note(rows[r], reasons);
    if (!note.empty()) text += gap + note;
    text += "\n";
  }
  return text;
}

}  // namespace

std::string design_table(const DesignReport& report) {
  const DesignSetup& setup = report.run.setup;
  const std::vector<DesignColumn> columns = design_columns(report, setup.first, setup.second());
  std::vector<const DesignColumn*> main;
  for (const DesignColumn& c : columns) {
    if (c.in_table && c.pair == kDesignPair) main.push_back(&c);
  }
  std::string text = header(report) + aligned(main, report.rows, true);
  const DesignInputs& in = report.run.in;
  text += "\nAt the design angles E " + shortest_text(in.ted) + " deg, H " + shortest_text(in.thd) +
          " deg, where " + shortest_text(-in.et) + " dB is wanted\n";
  std::vector<const DesignColumn*> reached = {main.front()};  // the first plane's S
  for (const DesignColumn& c : columns) {
    if (c.in_table && c.pair == kDesignAnglesPair) reached.push_back(&c);
  }
  text += aligned(reached, report.rows, false);
  for (std::size_t k = 0; k < report.pairs.size(); ++k) {
    const AnglePair& p = report.pairs[k];
    text += "\nAt E " + shortest_text(p.e_deg) + " deg, H " + shortest_text(p.h_deg) + " deg\n";
    std::vector<const DesignColumn*> at = {main.front()};  // the first plane's S
    for (const DesignColumn& c : columns) {
      if (c.in_table && c.pair == static_cast<int>(k)) at.push_back(&c);
    }
    text += aligned(at, report.rows, false);
  }
  return text;
}

}  // namespace zolv
