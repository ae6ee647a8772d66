/*
 * Lays out a full-wave check of a horn of revolution as a text table, JSON and two SVG charts,
 * setting the aperture integral's predictions beside the openEMS run. The outputs read the same
 * VerifyResult: round_check holds the comparison at the design frequency, band the same comparison
 * at other frequencies, and round the design, which must be set because it is dereferenced without
 * a test. The table and the JSON end with the same caveat and add the mesh spread and the band
 * only when the result holds them. The taper is kept as et_db and shown negated, so 12 reads as
 * -12 dB.
 */
#include "report/circular_verify_layouts.h"

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "picture/line_chart.h"
#include "picture/pattern_plot.h"
#include "report/circular_caption.h"
#include "report/circular_layouts.h"
#include "report/json_writer.h"
#include "report/verify_layouts.h"

namespace zolv {
namespace {

// A number in `format`, or "-" where there is none.
std::string figure(const char* format, double v) {
  // NaN and infinities both become "-", so callers can pass a missing value as NAN and need no
  // test of their own.
  if (!std::isfinite(v)) return "-";
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

// The label is taken by value because resize pads it in place, and it also cuts a label longer
// than 40 characters. The two values are right-aligned to 12 and 14, which makes a row of 66
// characters; a longer value is not cut but pushes the row wider. The size tests matter: the
// subtraction is unsigned and would wrap to a huge count.
std::string table_row(std::string label, const std::string& a, const std::string& b) {
  label.resize(40, ' ');
  std::string line = label + std::string(a.size() < 12 ? 12 - a.size() : 0, ' ') + a;
  return line + std::string(b.size() < 14 ? 14 - b.size() : 0, ' ') + b + "\n";
}

// Every band frequency on one row: each plane's level at the design angle,
// predicted and simulated, and the simulated angle of the taper; the
// 45-degree cross-polar peak both ways; directivity; S11.
std::string band_table(const CircularCheck& at_f, const std::vector<BandCheck>& band) {
  // Goes into the headings as well as the sentence above them, so both name the same level: for an
  // et_db of 12 the columns read "-12 H deg" and "-12 E deg".
  const std::string taper = figure("%g", -at_f.et_db);
  std::string t = "Across the band, from the same run: levels at " +
                  figure("%g", at_f.h.design_deg) +
                  " deg and the 45-degree cross-polar peak, predicted / simulated; the angles "
                  "of " +
                  taper + " dB simulated\n";
  const std::vector<std::string> heads = {
      "GHz",         "Er H dB", "Er E dB", taper + " H deg", taper + " E deg",
      "X-pol 45 dB", "D dBi",   "S11 dB"};
  // One width for each heading, in the same order; the cells below are indexed against this list
  // too, so a new column has to be added in all three. A pair such as "-12.03 / -11.87" takes 15
  // characters and leaves two spaces in its 17.
  const std::vector<std::size_t> widths = {8, 17, 17, 10, 10, 17, 8, 8};
  const auto pad = [](const std::string& v, std::size_t width) {
    return std::string(v.size() < width ? width - v.size() : 0, ' ') + v;
  };
  for (std::size_t i = 0; i < heads.size(); ++i) t += pad(heads[i], widths[i]);
  t += "\n";
  // Each band entry carries a whole CircularCheck of its own, so a row is read from that entry and
  // not from at_f, which gives only the design angle and the taper for the headings.
  for (const BandCheck& b : band) {
    const CircularCheck& k = b.round;
    const std::vector<std::string> cells = {
        figure("%.3f", b.freq_ghz),
        figure("%.2f", k.h.predicted_at_design) + " / " + figure("%.2f", k.h.simulated_at_design),
        figure("%.2f", k.e.predicted_at_design) + " / " + figure("%.2f", k.e.simulated_at_design),
        figure("%.1f", k.h.simulated_taper_deg),
        figure("%.1f", k.e.simulated_taper_deg),
        figure("%.1f", k.predicted_cross_db) + " / " + figure("%.1f", k.simulated_cross_db),
        figure("%.2f", k.simulated.directivity_dbi),
        figure("%.1f", k.simulated.s11_db)};
    for (std::size_t i = 0; i < cells.size(); ++i) t += pad(cells[i], widths[i]);
    t += "\n";
  }
  return t;
}

}  // namespace

// Shared by the table's last paragraph and the JSON's "note", so a change of wording reaches both.
// Two sentences depend on the run: the one on ranges appears only with mesh runs, and the one on
// leftover energy only when the end level is above -40 dB. A run that ended at -33.5 dB is said to
// have fallen 33.5 dB; one that ended at -40 or lower gets no such sentence.
std::string circular_check_caveat(const VerifyResult& s) {
  return "openEMS FDTD at " + figure("%g", s.round->targets.freq_ghz) + " GHz, mesh lambda/" +
         figure("%g", s.model.cells_per_wavelength) +
         (s.model.graded ? " graded in the air" : " uniform") + ", " +
         symmetry_name(s.model.symmetry) +
         " model, the horn's wall turned about the axis as one metal section 4 mm thick and "
         "made a staircase by the mesh, a mesh line on every slot wall, the TE11 mode in the "
         "round guide. Predicted levels come from the aperture integral with the true "
         "spherical phase, which leaves out the rim's diffraction and the currents outside. "
         "The verdict's reach is the one measured on pyramidal horns between meshes; no study "
         "of round horns' meshes stands behind it." +
         (s.mesh_runs.empty() ? std::string()
                              : " The ranges over the " + std::to_string(s.mesh_runs.size()) +
                                    " meshes are this horn's own spread with the mesh.") +
         (s.end_energy_db > -40 ? " This run ended when the field energy had fallen " +
                                      figure("%g", -s.end_energy_db) +
                                      " dB: its far field may still move by tenths of a dB."
                                : std::string());
}

std::string circular_check_table(const VerifyResult& s) {
  const CircularCheck& c = s.round_check;
  const SimulatedHorn& sim = c.simulated;
  const CircularDesign& d = *s.round;
  // substr(5) drops the "zolv " that circular_caption puts in front, so the sentence goes on with
  // the family name.
  std::string t = "Full-wave check of the " + circular_caption(d).substr(5) + ", " +
                  circular_inputs_caption(d) + ": " + figure("%.2f", s.cells / 1e6) + " M cells, " +
                  figure("%.0f", sim.total_seconds) + " s\n";
  // With a gain target circular_inputs_caption names no taper, so the level that the check uses is
  // told here; otherwise the rows below would quote a taper that the reader never saw.
  if (d.targets.gain_dbi) {
    t += "The optimum-gain horn asks no taper: it is checked where the H plane's prediction "
         "falls to " +
         figure("%g", -c.et_db) + " dB\n";
  }
  t += "\n" + table_row("", "H plane", "E plane");
  t += table_row("Design angle (deg)", figure("%.1f", c.h.design_deg),
                 figure("%.1f", c.e.design_deg));
  t += table_row("Level there, predicted (dB)", figure("%.2f", c.h.predicted_at_design),
                 figure("%.2f", c.e.predicted_at_design));
  t += table_row("             simulated (dB)", figure("%.2f", c.h.simulated_at_design),
                 figure("%.2f", c.e.simulated_at_design));
  const std::string taper = figure("%g", -c.et_db);
  t += table_row("Angle of " + taper + " dB, predicted (deg)",
                 figure("%.1f", c.h.predicted_taper_deg), figure("%.1f", c.e.predicted_taper_deg));
  t += table_row("               simulated (deg)", figure("%.1f", c.h.simulated_taper_deg),
                 figure("%.1f", c.e.simulated_taper_deg));
  // The predicted phase centre is optional; NAN stands in for a missing one and figure prints it
  // as "-".
  t += table_row("Phase centre, predicted (cm)", figure("%.4f", c.h.phase_centre_cm.value_or(NAN)),
                 figure("%.4f", c.e.phase_centre_cm.value_or(NAN)));
  t += table_row("              simulated (cm)", figure("%.4f", c.h.simulated_phase_centre_cm),
                 figure("%.4f", c.e.simulated_phase_centre_cm));
  // The same closing words go to both planes' verdict lines; how they are used is up to
  // verdict_line.
  const char* finding = "the aperture model does not hold for this horn";
  t += "\n" + verdict_line(c.verdict.h, finding) + verdict_line(c.verdict.e, finding);
  // The balanced hybrid mode has none.
  const std::string predicted_cross = std::isfinite(c.predicted_cross_db)
                                          ? figure("%.2f", c.predicted_cross_db) + " dB at " +
                                                figure("%.1f", c.predicted_cross_deg) + " deg"
                                          : std::string("none");
  t += "\n45-degree plane cross-polar peak: predicted " + predicted_cross + ", simulated " +
       figure("%.2f", c.simulated_cross_db) + " dB at " + figure("%.1f", c.simulated_cross_deg) +
       " deg\n";
  // The difference is simulated minus predicted with its sign forced: 20.50 against 20.62 dBi
  // reads -0.12 dB.
  t += "Directivity " + figure("%.2f", sim.directivity_dbi) + " dBi, predicted " +
       figure("%.2f", c.predicted_directivity_dbi) + " dBi (difference " +
       figure("%+.2f", sim.directivity_dbi - c.predicted_directivity_dbi) + " dB)\n";
  // The ends of the S11 range are worked out here from the design frequency, not read from the
  // run: 10.4 GHz prints 8.32 to 12.48. They must keep to the range over which s11_worst_db was
  // taken.
  const double f = d.targets.freq_ghz;
  t += "S11 at " + figure("%g", f) + " GHz " + figure("%.1f", sim.s11_db) + " dB; worst from " +
       figure("%g", 0.8 * f) + " to " + figure("%g", 1.2 * f) + " GHz " +
       figure("%.1f", sim.s11_worst_db) + " dB at " + figure("%.2f", sim.s11_worst_freq_hz / 1e9) +
       " GHz\n\n";
  if (!s.mesh_runs.empty()) t += mesh_spread_block(s.mesh_runs, c.et_db) + "\n";
  if (!s.band.empty()) t += band_table(c, s.band) + "\n";
  return t + circular_check_caveat(s) + "\n";
}

// Gives the check's numbers without the rounding that figure applies in the table. Some keys come
// and go: "mesh_spread" and "band" are absent, not empty, when the result has none, so a reader of
// the JSON must test for them.
std::string circular_check_json(const VerifyResult& s) {
  const CircularCheck& c = s.round_check;
  const SimulatedHorn& sim = c.simulated;
  const CircularDesign& d = *s.round;
  Json j;
  j["family"] = family_name(d.horn.family);
  j["inputs"] = circular_inputs_caption(d);
  j["horn"] = {{"guide_diameter_cm", json_real(d.horn.guide_diameter_cm)},
               {"aperture_diameter_cm", json_real(d.horn.aperture_diameter_cm)},
               {"slant_cm", json_real(d.horn.slant_length_cm)},
               {"axial_length_cm", json_real(d.axial_length_cm)},
               {"slots", d.horn.slots.size()}};
  // Starts as an explicit array so that a design without flags still writes an empty list.
  Json flags = Json::array();
  for (const std::string& code : circular_flag_codes(d)) flags.push_back(code);
  j["flags"] = flags;
  j["model"] = {{"cells_per_wavelength", json_real(s.model.cells_per_wavelength)},
                {"symmetry", symmetry_name(s.model.symmetry)},
                {"mesh", s.model.graded ? "graded" : "uniform"},
                {"cells", json_real(s.cells)},
                {"end_criterion_db", json_real(s.end_energy_db)},
                {"timesteps", sim.timesteps},
                {"total_seconds", json_real(sim.total_seconds)}};
  j["h_plane"] = plane_json(c.h);
  j["e_plane"] = plane_json(c.e);
  j["verdict"] = {{"h_plane", verdict_json(c.verdict.h)}, {"e_plane", verdict_json(c.verdict.e)}};
  j["cross_polar_45"] = {{"predicted_db", json_real(c.predicted_cross_db)},
                         {"predicted_deg", json_real(c.predicted_cross_deg)},
                         {"simulated_db", json_real(c.simulated_cross_db)},
                         {"simulated_deg", json_real(c.simulated_cross_deg)}};
  j["directivity_dbi"] = json_real(sim.directivity_dbi);
  j["predicted_directivity_dbi"] = json_real(c.predicted_directivity_dbi);
  j["s11_db"] = json_real(sim.s11_db);
  j["s11_worst_db"] = json_real(sim.s11_worst_db);
  if (!s.mesh_runs.empty()) j["mesh_spread"] = mesh_spread_json(s.mesh_runs);
  if (!s.band.empty()) {
    Json points = Json::array();
    for (const BandCheck& b : s.band) {
      const CircularCheck& k = b.round;
      // A band point uses the same plane_json as the top-level planes, so both have the same
      // shape, but it carries no verdict and no cross-polar angles.
      points.push_back({{"freq_ghz", json_real(b.freq_ghz)},
                        {"h_plane", plane_json(k.h)},
                        {"e_plane", plane_json(k.e)},
                        {"predicted_cross_45_db", json_real(k.predicted_cross_db)},
                        {"simulated_cross_45_db", json_real(k.simulated_cross_db)},
                        {"directivity_dbi", json_real(k.simulated.directivity_dbi)},
                        {"s11_db", json_real(k.simulated.s11_db)}});
    }
    j["band"] = points;
  }
  j["note"] = circular_check_caveat(s);
  return json_text(j);
}

namespace {

// Colour tells the plane and dashes tell the source: predicted curves are dashed and openEMS ones
// solid, in both charts.
const char* kH = "#1f77b4";
const char* kE = "#d62728";

// The chart's title: the horn and the run, on two lines.
std::string chart_title(const VerifyResult& s, const std::string& what) {
  const CircularDesign& d = *s.round;
  return std::string(family_name(d.horn.family)) + " horn " + what +
         ": aperture integral against openEMS\naperture " +
         figure("%.2f", d.horn.aperture_diameter_cm) + " cm, flare " + figure("%.2f", d.flare_deg) +
         " deg; one run, lambda/" + figure("%g", s.model.cells_per_wavelength) + " at " +
         figure("%g", d.targets.freq_ghz) + " GHz, " + symmetry_name(s.model.symmetry) + " model";
}

}  // namespace

// Draws both planes' patterns at the design frequency, with one marker where the H plane's design
// angle meets the wanted taper.
std::string circular_check_overlay_svg(const VerifyResult& s) {
  const CircularCheck& c = s.round_check;
  // Pairs angles with levels up to the shorter list, so lists of unequal length lose their tail
  // instead of being read past the end.
  const auto curve = [](const std::vector<double>& deg, const std::vector<double>& db) {
    std::vector<std::pair<float, float>> pts;
    for (std::size_t k = 0; k < deg.size() && k < db.size(); ++k) {
      pts.emplace_back(static_cast<float>(deg[k]), static_cast<float>(db[k]));
    }
    return pts;
  };
  // The simulated curves use the run's own angles and the predicted ones use predicted_deg; the
  // two grids need not match, since nothing is subtracted point by point.
  const std::vector<double>& theta = c.simulated.theta_deg;
  const std::vector<PlotCurve> curves = {
      {"H plane, predicted", curve(c.predicted_deg, c.predicted_h_db), kH, true},
      {"H plane, openEMS", curve(theta, c.simulated.h_db), kH, false},
      {"E plane, predicted", curve(c.predicted_deg, c.predicted_e_db), kE, true},
      {"E plane, openEMS", curve(theta, c.simulated.e_db), kE, false},
  };
  const std::vector<PlotMarker> markers = {
      {c.h.design_deg, static_cast<float>(-c.et_db),
       "taper " + figure("%g", -c.et_db) + " dB at " + figure("%g", c.h.design_deg) + " deg"}};
  return pattern_plot_svg(chart_title(s, "at " + figure("%g", s.round->targets.freq_ghz) + " GHz"),
                          curves, markers);
}

std::string circular_check_band_svg(const VerifyResult& s) {
  // Builds one curve by applying `of` to each band entry's check, in the order of s.band. `of` is
  // a plain function pointer that returns double, so the lambdas passed in can capture nothing and
  // must return exactly double; the ones that spell out "-> double" convert their field to it.
  const auto series = [&s](const std::string& label, const char* colour, bool dashed,
                           double (*of)(const CircularCheck&)) {
    ChartSeries out{label, {}, colour, dashed};
    for (const BandCheck& b : s.band) out.points.emplace_back(b.freq_ghz, of(b.round));
    return out;
  };
  const double et = s.round_check.et_db;
  const double f = s.round->targets.freq_ghz;
  LineChart chart;
  chart.title = chart_title(s, "across the band");
  chart.x_label = "Frequency (GHz)";
  // The level panel's reference line lies at the negated taper, so a curve's distance from it at
  // any frequency is the miss at the fixed design angle.
  chart.panels.push_back(
      {"Level at " + figure("%g", s.round_check.h.design_deg) + " deg (dB)",
       {series("H, predicted", kH, true,
               [](const CircularCheck& c) -> double { return c.h.predicted_at_design; }),
        series("H, openEMS", kH, false,
               [](const CircularCheck& c) { return c.h.simulated_at_design; }),
        series("E, predicted", kE, true,
               [](const CircularCheck& c) -> double { return c.e.predicted_at_design; }),
        series("E, openEMS", kE, false,
               [](const CircularCheck& c) { return c.e.simulated_at_design; })},
       {{-et, "wanted " + figure("%g", -et) + " dB"}}});
  chart.panels.push_back({"45-degree cross-polar peak (dB)",
                          {series("predicted", "black", true,
                                  [](const CircularCheck& c) { return c.predicted_cross_db; }),
                           series("openEMS", "black", false,
                                  [](const CircularCheck& c) { return c.simulated_cross_db; })},
                          {}});
  // The prediction is drawn as a level line because a single value, the design's directivity at
  // its own frequency, is used; the label names that frequency so the line is not taken for a
  // prediction across the band.
  chart.panels.push_back(
      {"Directivity (dBi)",
       {series("directivity, openEMS", "black", false,
               [](const CircularCheck& c) { return c.simulated.directivity_dbi; })},
       {{s.round->directivity_dbi, "predicted at " + figure("%g", f) + " GHz"}}});
  chart.panels.push_back({"S11 (dB)",
                          {series("S11, openEMS", "#2ca02c", false,
                                  [](const CircularCheck& c) { return c.simulated.s11_db; })},
                          {}});
  // Marks the design frequency, the one at which the overlay chart and the main table are given.
  chart.mark = ChartMark{f, "design " + figure("%g", f) + " GHz"};
  return line_chart_svg(chart);
}

}  // namespace zolv
