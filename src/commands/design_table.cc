/*
 * Lays out a design report as plain text: a header with the inputs and modified angles, a heading
 * line, then one line per row. Cells are formatted before anything is printed, because column
 * widths depend on the widest cell. An empty cell list marks an unsolved row from the formatting
 * step to the printing step.
 */
#include <algorithm>
#include <cmath>

#include "base/fixed_format.h"
#include "commands/design_columns.h"
#include "commands/design_layouts.h"
#include "commands/shortest_text.h"

namespace zolv {
namespace {

// Text already at or over the width is returned whole, never cut.
std::string right(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// A missing or non-finite value prints as a dash.
std::string fixed(const std::optional<float>& v, int decimals) {
  if (!v || !std::isfinite(*v)) return "-";
  return *fixed_text(*v, decimals);
}

std::string header(const DesignReport& report) {
  const HornRun& run = report.run;
  const DesignSetup& setup = run.setup;
  const std::string first(1, upper_letter(setup.first));
  std::string text = "Edge taper " + shortest_text(run.in.et) + " dB at H " +
                     shortest_text(run.in.thd) + " deg, E " + shortest_text(run.in.ted) + " deg; " +
                     shortest_text(run.in.f) + " GHz; guide " + run.guide_label;
  // A typed guide's label already carries its sizes, so they are added only for a named guide.
  if (run.guide_label.rfind("typed", 0) != 0) {
    text += " (" + shortest_text(run.in.a) + " x " + shortest_text(run.in.b) + " cm)";
  }
  text += "\nModified angles H " + *fixed_text(to_degrees(setup.thdm()), 2) + " deg, E " +
          *fixed_text(to_degrees(setup.tedm()), 2) + " deg; wavelength " + shortest_text(setup.wl) +
          " cm; first plane " + first + "\n\n";
  return text;
}

}  // namespace

std::string design_table(const DesignReport& report) {
  const DesignSetup& setup = report.run.setup;
  std::vector<DesignColumn> columns = design_columns(report, setup.first, setup.second());
  // Dropped before cells and widths are built, so one index serves columns, widths and cells
  // alike.
  columns.erase(std::remove_if(columns.begin(), columns.end(),
                               [](const DesignColumn& c) { return !c.in_table; }),
                columns.end());

  // Cells first, then each column as wide as its widest cell.
  std::vector<std::vector<std::string>> cells;
  for (const DesignRow& row : report.rows) {
    std::vector<std::string> line;
    if (row.design.solved) {
      for (const DesignColumn& c : columns) line.push_back(fixed(c.value(row), c.decimals));
    }
    // Pushed even when empty, which keeps cells[r] in step with report.rows[r].
    cells.push_back(std::move(line));
  }
  std::vector<std::size_t> widths;
  for (const DesignColumn& c : columns) widths.push_back(c.heading.size());
  for (const auto& line : cells) {
    for (std::size_t i = 0; i < line.size(); ++i) widths[i] = std::max(widths[i], line[i].size());
  }

  std::string text = header(report);
  const std::string gap = "  ";
  std::string heading;
  for (std::size_t i = 0; i < columns.size(); ++i)
    heading += gap + right(columns[i].heading, widths[i]);
  text += heading + "\n";
  for (std::size_t r = 0; r < report.rows.size(); ++r) {
    std::string line;
    if (cells[r].empty()) {
      // The first column is the first plane's S with 4 decimals, so an unsolved row's S lines up
      // under it.
      line = gap + right(*fixed_text(report.rows[r].s, 4), widths[0]) + gap + "no solution";
    } else {
      for (std::size_t i = 0; i < columns.size(); ++i) line += gap + right(cells[r][i], widths[i]);
    }
    text += line + "\n";
  }
  return text;
}

}  // namespace zolv
