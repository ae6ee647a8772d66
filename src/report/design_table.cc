/*
 * Lays out a design report as plain text for a reader: a heading for the run, the main table, the
 * line on the picked design, then smaller tables at the design angles and at each further angle
 * pair. All tables draw on one list of columns and select from it by pair number, and each smaller
 * one starts with the main table's first column so that its rows can be matched. A gain run has
 * its own heading and skips the table at the design angles.
 */
#include <algorithm>
#include <cmath>

#include "analysis/pick_design.h"
#include "base/fixed_format.h"
#include "base/shortest_text.h"
#include "report/design_columns.h"
#include "report/design_layouts.h"
#include "report/design_notes.h"

namespace zolv {
namespace {

// Pads on the left. The length test comes first because the unsigned subtraction would wrap for a
// text longer than the width; such a text is returned whole, not cut.
std::string right(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// The reports write .5 and -.5; a person reads 0.5 and -0.5 more easily.
std::string with_zero(std::string text) {
  // The zero goes in at the point's own position, which is after a minus sign: ".5" has its point
  // at 0 and becomes "0.5", "-.5" has it at 1 and becomes "-0.5". "1.5" also has it at 1 but no
  // minus, so it stays, as does a text without a point.
  const std::size_t point = text.find('.');
  if (point == 0 || (point == 1 && text[0] == '-')) text.insert(point, "0");
  return text;
}

std::string fixed(const std::optional<float>& v, int decimals) {
  if (!v || !std::isfinite(*v)) return "-";
  return with_zero(format_fixed_widening(*v, 0, decimals));
}

std::string guide_text(const HornRun& run) {
  std::string text = "guide " + run.guide_label;
  // True unless the label starts with "typed"; such a label stands alone, any other is followed by
  // the guide's two sides.
  if (run.guide_label.rfind("typed", 0) != 0) {
    text += " (" + shortest_text(run.in.a) + " x " + shortest_text(run.in.b) + " cm)";
  }
  return text;
}

std::string fixed_text(double v, int decimals) {
  return with_zero(format_fixed_widening(static_cast<float>(v), 0, decimals));
}

// A gain run: the gain asked, and the classical solution behind the horn.
std::string gain_header(const DesignReport& report) {
  // Needs run.gain_dbi to be set, since it is dereferenced without a test; header() comes here
  // only for the optimum-gain plan.
  const HornRun& run = report.run;
  std::string text = "Optimum-gain horn for " + shortest_text(*run.gain_dbi) + " dBi; " +
                     shortest_text(run.in.f) + " GHz; " + guide_text(run) + "\n";
  if (const std::optional<OptimumGainHorn>& h = run.optimum.horn) {
    text += "chi " + fixed_text(h->chi, 4) + " (first trial " + fixed_text(h->chi1, 4) + "); Re " +
            fixed_text(h->rho_e, 3) + " cm, Rh " + fixed_text(h->rho_h, 3) +
            " cm; axial length E " + fixed_text(h->axial_e, 3) + " cm, H " +
            fixed_text(h->axial_h, 3) + " cm\n";
  }
  // Only the first row is looked at for a gain run. An empty report or a first row without a
  // design drops the tables' gain from the heading, not the rest.
  const bool solved = !report.rows.empty() && report.rows.front().design.has_value();
  if (run.exact_gain) {
    text += "Solved (--exact) for the aperture integral's " +
            fixed_text(run.exact_gain->integral_dbi, 2) + " dBi: the horn of formula gain " +
            shortest_text(run.exact_gain->formula_dbi) + " dBi\n";
  }
  // With an exact solution the formula's gain differs from the gain asked, which the title already
  // gives, so the solved value is printed; otherwise the two are the same number.
  text += "Formula's gain " +
          shortest_text(run.exact_gain ? run.exact_gain->formula_dbi : *run.gain_dbi) + " dBi";
  if (solved) text += ", the tables' " + fixed_text(report.rows.front().design->horn.g, 2) + " dBi";
  text += "; wavelength " + shortest_text(run.setup.wl) + " cm; first plane " +
          std::string(1, upper_letter(run.setup.first)) + "\n\n";
  return text;
}

std::string header(const DesignReport& report) {
  if (report.plan == DesignPlan::kOptimumGain) return gain_header(report);
  const HornRun& run = report.run;
  const DesignSetup& setup = run.setup;
  const std::string first(1, upper_letter(setup.first));
  std::string text = "Edge taper " + shortest_text(run.in.et) + " dB at H " +
                     shortest_text(run.in.thd) + " deg, E " + shortest_text(run.in.ted) + " deg; " +
                     shortest_text(run.in.f) + " GHz; " + guide_text(run);
  text += "\nModified angles H " +
          with_zero(format_fixed_widening(to_degrees(setup.thdm()), 0, 2)) + " deg, E " +
          with_zero(format_fixed_widening(to_degrees(setup.tedm()), 0, 2)) + " deg; wavelength " +
          shortest_text(setup.wl) + " cm; first plane " + first + "\n";
  if (report.plan == DesignPlan::kExact) {
    text += "Apertures solved for the taper at the design angles (--exact)\n";
  }
  return text + "\n";
}

// Which design --pick chose, and what qualifies.
std::string pick_note(const DesignReport& report) {
  if (!report.pick) return "";
  const DesignPick& pick = *report.pick;
  std::size_t count = 0;
  // Counts all designs that meet the rule's conditions, not just the chosen one, so the note can
  // say how wide the choice was.
  for (bool q : pick.qualifies) count += q ? 1 : 0;
  std::string text = "\n--pick " + pick.rule + ": ";
  if (!pick.chosen) {
    text += "no design qualifies";
  } else {
    text += "S=" + shortest_text(report.rows[*pick.chosen].s) + ", of " + std::to_string(count) +
            (count == 1 ? " design that qualifies" : " designs that qualify");
  }
  return text + " (a horn within " + shortest_text(kPickTaperDb) +
         " dB of the taper at both design angles, its peak on the axis)\n";
}

// What follows a row: why it is no horn.
std::string row_note(const DesignRow& row, bool reasons) {
  // The missing design is tested first, so the verdict is consulted only for a row that has a
  // design.
  if (!row.design) return "no solution";
  if (row.verdict.ok()) return "";
  return reasons ? "not a horn: " + verdict_text(row.verdict, false) : "not a horn";
}

// Aligned columns under their headings, each as wide as its widest cell; a
// design without solution shows its S and says so, one that is not a horn
// says why (`reasons`) or that it is not.
std::string aligned(const std::vector<const DesignColumn*>& columns,
                    const std::vector<DesignRow>& rows, bool reasons,
                    std::optional<std::size_t> chosen = std::nullopt) {
  // Works in two passes: the first formats every cell and widens the columns, the second pads and
  // joins. The columns must not be empty, because even a row without a design puts its S in the
  // first one.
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
    // Runs over the row's own cells, not over the columns, because a row without a design has a
    // single cell; its note then follows directly after S.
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
    // An empty optional compares unequal to every index, so without a chosen design no row is
    // marked.
    if (chosen == r) text += gap + "<- chosen";
    text += "\n";
  }
  return text;
}

}  // namespace

std::string design_table(const DesignReport& report) {
  const DesignSetup& setup = report.run.setup;
  const std::vector<DesignColumn> columns = design_columns(report, setup.first, setup.second());
  // Holds pointers into the list above, which is const and lives until the function returns, so
  // they stay valid for all the tables.
  std::vector<const DesignColumn*> main;
  for (const DesignColumn& c : columns) {
    if (c.in_table && c.pair == kDesignPair) main.push_back(&c);
  }
  std::string text =
      header(report) +
      aligned(main, report.rows, true, report.pick ? report.pick->chosen : std::nullopt) +
      pick_note(report);
  // A gain run asks no taper, so it has no design angles.
  if (report.plan != DesignPlan::kOptimumGain) {
    const DesignInputs& in = report.run.in;
    // The taper is given as a positive drop and shown here as a level: an et of 10 is printed as
    // -10 dB.
    text += "\nAt the design angles E " + shortest_text(in.ted) + " deg, H " +
            shortest_text(in.thd) + " deg, where " + shortest_text(-in.et) + " dB is wanted\n";
    std::vector<const DesignColumn*> reached = {main.front()};  // the first plane's S
    for (const DesignColumn& c : columns) {
      if (c.in_table && c.pair == kDesignAnglesPair) reached.push_back(&c);
    }
    // The reasons are left out here and in the pair tables, as the main table has already given
    // them for the same rows.
    text += aligned(reached, report.rows, false);
  }
  for (std::size_t k = 0; k < report.pairs.size(); ++k) {
    const AnglePair& p = report.pairs[k];
    text += "\nAt E " + shortest_text(p.e_deg) + " deg, H " + shortest_text(p.h_deg) + " deg\n";
    std::vector<const DesignColumn*> at = {main.front()};  // the first plane's S
    for (const DesignColumn& c : columns) {
      // A column's pair is either one of the named constants or an index into report.pairs, so the
      // columns must be numbered in the order of that list.
      if (c.in_table && c.pair == static_cast<int>(k)) at.push_back(&c);
    }
    text += aligned(at, report.rows, false);
  }
  return text;
}

}  // namespace zolv
