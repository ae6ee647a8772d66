/*
 * Lays out the result of a full-wave check: a text table, a JSON document, plots of the cuts and
 * of the band, a cut file and an S11 file. The table and the JSON document draw on the same
 * VerifyResult and share check_caveat, so their closing note is the same text; blocks for the mesh
 * spread and the band appear only when those runs exist. The cut and S11 files also serve a horn
 * of revolution, told by setting.round, while the table, JSON and plots read setting.chosen
 * throughout. Tapers are held as positive dB and negated wherever they are shown as levels.
 */
#include "report/verify_layouts.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "base/pattern_cut.h"
#include "base/plane.h"
#include "base/text.h"
#include "picture/line_chart.h"
#include "picture/pattern_plot.h"
#include "report/circular_caption.h"
#include "report/cut_file.h"
#include "report/design_notes.h"
#include "report/json_writer.h"
#include "report/touchstone.h"

namespace zolv {
namespace {

// The format must hold exactly one conversion for a double. Text beyond 63 characters is cut,
// which leaves ample room for the short "%g" figures used here; "%g" also drops trailing zeros, so
// 10.0 reads "10".
std::string fmt(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

// A number or "-" where there is none.
std::string fixed_cell(double v, int decimals) {
  return std::isfinite(v) ? decimals_text(v, decimals) : "-";
}

// Aligns to the right. A text wider than its column is kept whole and pushes the rest of the row
// along, so no digit is lost.
std::string pad(std::string s, size_t width) {
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

// The resize both fills and cuts: a label longer than 34 characters loses its end, so a new label
// has to fit. The two cells then start at the same place in every row, whatever the label.
std::string row(const std::string& label, const std::string& h, const std::string& e,
                size_t width = 14) {
  std::string line = label;
  line.resize(34, ' ');
  return line + pad(h, width) + pad(e, width) + "\n";
}

// The full model leaves the switch and shares the last return, so a value outside the enumeration
// reads as a full model too.
std::string symmetry(const ModelOptions& m) {
  switch (m.symmetry) {
    case ModelSymmetry::kQuarter:
      return "quarter model (electric wall on the H-plane cut, magnetic wall on the E-plane cut)";
    case ModelSymmetry::kHalf:
      return "half model (electric wall on the H-plane cut)";
    case ModelSymmetry::kFull:
      break;
  }
  return "full model";
}

}  // namespace

// Serves the check at the design frequency and each band point, so a key added or renamed here
// changes both. The near taper angle is where the cut first comes close to the taper level;
// shoulder_line works from its distance to the crossing itself.
Json plane_json(const PlaneCheck& p) {
  Json j;
  j["design_angle_deg"] = json_real(p.design_deg);
  j["predicted_level_db"] = json_real(p.predicted_at_design);
  j["simulated_level_db"] = json_real(p.simulated_at_design);
  j["predicted_taper_angle_deg"] = json_real(p.predicted_taper_deg);
  j["simulated_taper_angle_deg"] = json_real(p.simulated_taper_deg);
  j["simulated_near_taper_angle_deg"] = json_real(p.simulated_near_taper_deg);
  j["predicted_phase_centre_cm"] = json_real(p.phase_centre_cm);
  j["simulated_phase_centre_cm"] = json_real(p.simulated_phase_centre_cm);
  return j;
}

namespace {

// The horn's sizes under the names of the design's JSON (design_json).
Json horn_size_json(const VerifyResult& setting, const HornCheck& c) {
  // The guide comes from the chosen run but the flare sizes from the horn that was checked,
  // c.horn; plane_values needs the run's setup to tell how that horn's numbers fall to the two
  // planes.
  const DesignSetup& setup = setting.chosen.run.setup;
  Json j;
  j["guide"] = setting.chosen.run.guide_label;
  j["guide_width_cm"] = json_real(setting.chosen.run.in.a);
  j["guide_height_cm"] = json_real(setting.chosen.run.in.b);
  for (const Plane p : {Plane::kH, Plane::kE}) {
    const PlaneValues v = plane_values(setup, c.horn, p);
    j[p == Plane::kH ? "h" : "e"] = {{"s", json_real(v.s)},
                                     {"aperture_cm", json_real(v.side)},
                                     {"flare_deg", json_real(v.alpha)},
                                     {"slant_cm", json_real(v.slant)}};
  }
  // A float, as the design computes it.
  j["axial_length_cm"] = json_real(static_cast<float>(c.aperture_z_cm));
  j["gain_dbi"] = json_real(c.horn.g);
  return j;
}

// The predicted level of `pattern` at each of `deg`; null where the tables
// give none.
std::vector<double> predicted_levels(const PlanePattern& pattern, const std::vector<double>& deg) {
  // Splits the tabulated points into parallel lists of angles and levels for level_at. A point
  // without a level stays in as NaN: dropping it would hide the gap and leave its neighbours
  // looking adjacent.
  std::vector<double> at, db;
  at.reserve(pattern.points.size());
  db.reserve(pattern.points.size());
  for (const PatternPoint& q : pattern.points) {
    at.push_back(q.degrees);
    db.push_back(q.level ? *q.level : NAN);
  }
  std::vector<double> levels;
  levels.reserve(deg.size());
  for (double d : deg) levels.push_back(level_at(at, db, d));
  return levels;
}

// Where the simulated cut runs along the taper level for a while before it
// crosses it, the crossing angle is fragile; says so beside the table.
std::string shoulder_line(const PlaneCheck& p, float et) {
  constexpr double kWideDeg = 5;
  const double span = p.simulated_taper_deg - p.simulated_near_taper_deg;
  // Negated so that a NaN in either angle gives no line. With the near angle at 24 deg and the
  // crossing at 31 deg the span is 7 deg and the line is written; from 27 to 31 deg it is only 4
  // and nothing is said.
  if (!(span > kWideDeg)) return "";
  return std::string(1, upper_letter(p.plane)) + " plane: the simulated pattern stays within " +
         fmt("%g", kNearTaperDb) + " dB of " + fmt("%g", -et) + " dB from " +
         decimals_text(p.simulated_near_taper_deg, 1) + " to " +
         decimals_text(p.simulated_taper_deg, 1) +
         " deg; tenths of a dB move its crossing by degrees.\n";
}

}  // namespace

// "H plane: agrees with ...", one line.
std::string verdict_line(const PlaneVerdict& v, std::string_view finding) {
  // The three pieces are built before the code is looked at, so they must stand missing values: an
  // angle that is not finite becomes "-", and the reach is quoted only in the two verdicts that
  // compare against it.
  const std::string plane = std::string(1, upper_letter(v.plane)) + " plane: ";
  const std::string at = " at " + fixed_cell(v.angle_deg, 1) + " deg";
  const std::string reach = "the mesh's reach (" + decimals_text(v.reach_db, 2) + " dB)";
  switch (v.code) {
    case VerdictCode::kAgrees:
      return plane + "agrees with the prediction within " + reach + ": " +
             signed_decimals_text(v.difference_db, 2) + " dB" + at + "\n";
    case VerdictCode::kDiffers:
      return plane + "differs from the prediction by " +
             decimals_text(std::abs(v.difference_db), 2) + " dB" + at + ", beyond " + reach + ": " +
             std::string(finding) + "\n";
    case VerdictCode::kNone:
      break;
  }
  // No verdict has two causes, and the mesh is tested first: without a finite reach no comparison
  // could be judged even if both levels were there. Only with a known reach is a missing level
  // named as the cause.
  if (!std::isfinite(v.reach_db)) {
    return plane + "no verdict: a mesh of lambda/" + fmt("%g", kUnconvergedCellsPerWavelength) +
           " or coarser has no known reach\n";
  }
  return plane + "no verdict: no predicted or simulated level" + at + "\n";
}

Json verdict_json(const PlaneVerdict& v) {
  // Carries the code's name and the bare numbers; the wording of the text verdict, with its
  // finding, stays in verdict_line.
  return {{"code", verdict_code_name(v.code)},
          {"design_angle_deg", json_real(v.angle_deg)},
          {"difference_db", json_real(v.difference_db)},
          {"reach_db", json_real(v.reach_db)}};
}

namespace {

// Every band frequency on one row: each plane's level at its design angle and
// angle of the taper, predicted and simulated; directivity; S11.
std::string band_table(const HornCheck& at_f, const std::vector<BandCheck>& band) {
  // The design-frequency check supplies only the heading's angles and taper; each row's figures
  // come from its own BandCheck.
  const std::string taper = fmt("%g", -at_f.et);
  std::string t = "Across the band, from the same run: levels at the design angles H " +
                  fmt("%g", at_f.h.design_deg) + " deg, E " + fmt("%g", at_f.e.design_deg) +
                  " deg and the angles of " + taper + " dB, predicted / simulated\n";
  const std::vector<std::string> heads = {
      "GHz", "Er H dB", "Er E dB", taper + " H deg", taper + " E deg", "G / D dBi", "S11 dB"};
  // One width for each heading and each cell below, in the same order. The loops index this list
  // by the position in the others, so a column added to one has to be added to all three, or the
  // read runs past the end.
  const std::vector<std::size_t> widths = {8, 17, 17, 15, 15, 17, 8};
  for (std::size_t i = 0; i < heads.size(); ++i) t += pad(heads[i], widths[i]);
  t += "\n";
  // Each side is tested by itself, so a level the tables lack still shows its simulated partner:
  // "- / -9.61".
  const auto pair = [](double predicted, double simulated, int decimals) {
    return fixed_cell(predicted, decimals) + " / " + fixed_cell(simulated, decimals);
  };
  for (const BandCheck& b : band) {
    const HornCheck& k = b.check;
    const std::vector<std::string> cells = {
        decimals_text(b.freq_ghz, 3),
        pair(k.h.predicted_at_design, k.h.simulated_at_design, 2),
        pair(k.e.predicted_at_design, k.e.simulated_at_design, 2),
        pair(k.h.predicted_taper_deg, k.h.simulated_taper_deg, 1),
        pair(k.e.predicted_taper_deg, k.e.simulated_taper_deg, 1),
        pair(k.gain, k.simulated.directivity_dbi, 2),
        fixed_cell(k.simulated.s11_db, 1)};
    for (std::size_t i = 0; i < cells.size(); ++i) t += pad(cells[i], widths[i]);
    t += "\n";
  }
  return t;
}

// "-9.04 to -8.60" for a range, "-" for none.
std::string range_text(const FigureRange& r, int decimals) {
  // A low end that is not finite stands for the whole range being absent; the high end is not
  // tested.
  if (!std::isfinite(r.low)) return "-";
  return decimals_text(r.low, decimals) + " to " + decimals_text(r.high, decimals);
}

std::string meshes_text(const std::vector<MeshFigures>& runs) {
  std::string t;
  for (std::size_t k = 0; k < runs.size(); ++k) {
    // The first mesh is tested before the last, so a single one gets no "and". Three runs at 24,
    // 28 and 32 cells read "lambda/24, lambda/28 and lambda/32", and two are joined by "and"
    // alone.
    t += (k == 0                 ? ""
          : k + 1 == runs.size() ? " and "
                                 : ", ") +
         std::string("lambda/") + fmt("%g", runs[k].cells_per_wavelength);
  }
  return t;
}

}  // namespace

std::string mesh_spread_block(const std::vector<MeshFigures>& runs, double et) {
  // Takes the figure as a pointer to member, so each cell of the block is the spread of one field
  // over all the runs, at the decimals that field deserves.
  const auto range = [&runs](double MeshFigures::*figure, int decimals) {
    return range_text(figure_range(runs, figure), decimals);
  };
  double seconds = 0;
  for (const MeshFigures& r : runs) seconds += r.seconds;
  std::string t =
      "The same horn on " + meshes_text(runs) + " (" + decimals_text(seconds, 0) + " s in all):\n";
  // Room for "-10.15 to -10.07".
  constexpr size_t kWidth = 18;
  t += row("", "H plane", "E plane", kWidth);
  t += row("Level at the design angle (dB)", range(&MeshFigures::h_level_db, 2),
           range(&MeshFigures::e_level_db, 2), kWidth);
  t += row("Angle of " + fmt("%g", -et) + " dB (deg)", range(&MeshFigures::h_taper_deg, 1),
           range(&MeshFigures::e_taper_deg, 1), kWidth);
  t += "Directivity " + range(&MeshFigures::directivity_dbi, 2) + " dBi, S11 " +
       range(&MeshFigures::s11_db, 1) + " dB\n";
  return t;
}

namespace {

// "two" ... "nine" for the counts of horns the note quotes.
std::string count_word(int n) {
  static constexpr const char* kWords[] = {"no",   "one", "two",   "three", "four",
                                           "five", "six", "seven", "eight", "nine"};
  // The number is its own index into the words, so 2 gives "two"; 10 and above, and negative
  // numbers, come out as digits.
  return n >= 0 && n <= 9 ? kWords[n] : std::to_string(n);
}

}  // namespace

// Starts with the model's settings, adds each warning whose condition this run meets, and ends
// with how the figures are to be read. Each piece ends in a blank for the next, so the pieces can
// be present or absent in any mix.
std::string check_caveat(const VerifyResult& setting) {
  const double n = setting.model.cells_per_wavelength;
  std::string s = "openEMS FDTD at " + fmt("%g", setting.chosen.run.in.f) + " GHz, mesh lambda/" +
                  fmt("%g", n) + (setting.model.graded ? " graded in the air" : " uniform") + ", " +
                  symmetry(setting.model) + ", staircase metal walls 4 mm thick, air. ";
  const double coarse = kUnconvergedCellsPerWavelength,
               settled = kLongHornSettledCellsPerWavelength;
  // The limits themselves count to opposite sides: a mesh exactly at the coarse limit is called
  // unconverged, one exactly at the settled limit gets no warning. The quoted convergence figures
  // belong to meshes strictly between the two.
  if (n <= coarse) {
    s += "A mesh of lambda/" + fmt("%g", coarse) +
         " or coarser is not converged: its angles can be several degrees off. ";
  } else if (n < settled) {
    const ConvergenceFigures& k = kConvergence;
    s += "Between lambda/30 and lambda/40 the levels of " + count_word(k.horns) +
         " horns whose walls step every " + fmt("%g", k.wall_step_wl) +
         " wavelength or less moved by up to " + fmt("%g", k.e_level_db) +
         " dB in the E plane and " + fmt("%g", k.h_level_db) +
         " dB in the H plane, their directivity by up to " + fmt("%g", k.directivity_db) +
         " dB; from lambda/28 to lambda/32 " + count_word(k.spread_horns) +
         " of them moved by up to " + fmt("%g", k.spread_e_db) +
         " dB in the E plane: differences from the prediction that small lie within the mesh's "
         "reach. ";
  }
  // A separate test and not a branch of the one above, so a long horn on a coarse mesh gets both
  // sentences. Length alone is not enough: at the settled mesh or finer nothing is added.
  if (n < settled && setting.length_wavelengths > kLongHornWavelengths) {
    s += "This horn is " + decimals_text(setting.length_wavelengths, 1) +
         " wavelengths long: the E level of the WR90 example's S = 0.5 horn, " +
         fmt("%g", kConvergence.long_horn_wl) + " wavelengths long, moved by " +
         fmt("%g", kConvergence.long_horn_e_db) + " dB and its directivity by " +
         fmt("%g", kConvergence.long_horn_directivity_db) +
         " dB from lambda/30 to lambda/40; run --mesh-spread, or a finer mesh, before trusting "
         "its E plane to half a dB. ";
  }
  if (!setting.mesh_runs.empty()) {
    s += "The ranges over " + meshes_text(setting.mesh_runs) +
         " are this horn's own spread with the mesh. ";
  }
  // Levels are negative, so a larger number is an earlier stop: a run ending at -30 dB gets the
  // warning, one ending at -50 or at exactly -40 dB does not.
  if (setting.end_energy_db > -40) {
    s += "An end criterion above -40 dB stops before the far field has settled: its levels can "
         "be tenths of a dB off. ";
  }
  s += "Predicted levels come from the aperture tables, simulated ones from the computed far "
       "field; the directivity leaves out wall losses and mismatch, the gain is the tables'. "
       "Phase centres are behind the aperture; the simulated ones fit the far-field phase from "
       "boresight to the design angle.";
  return s;
}

// Goes from the headline to the two-plane table, then shoulders, verdicts, gain, S11, the optional
// mesh and band blocks, and the caveat. Each block brings its own blank line, so leaving one out
// does not run its neighbours together.
std::string check_table(const VerifyResult& setting) {
  const HornCheck& c = setting.check;
  const std::vector<BandCheck>& band = setting.band;
  const SimulatedHorn& sim = c.simulated;
  std::string t = std::string("Full-wave check of the S") +
                  (setting.chosen.run.setup.first == Plane::kH ? "h" : "e") + " = " +
                  fmt("%g", setting.chosen.s) + " horn, " + setting.chosen.run.guide_label + ", " +
                  fmt("%g", setting.chosen.run.in.f) +
                  " GHz: " + decimals_text(setting.cells / 1e6, 2) + " M cells, " +
                  decimals_text(sim.total_seconds, 0) + " s\n";
  // A gain request is tested first: such a horn was not asked for a taper, so its design angles
  // need explaining, and the note on solved apertures applies only where no gain was asked for.
  if (setting.chosen.run.gain_dbi) {
    t += "The optimum-gain horn of " + fmt("%g", *setting.chosen.run.gain_dbi) +
         " dBi asks no taper: its design angles here are where the prediction falls to " +
         fmt("%g", -c.et) + " dB\n";
  } else if (setting.chosen.plan == DesignPlan::kExact) {
    t += "Apertures solved for the taper at the design angles (--exact)\n";
  }
  t += "\n";
  t += row("", "H plane", "E plane");
  t +=
      row("Design angle (deg)", decimals_text(c.h.design_deg, 1), decimals_text(c.e.design_deg, 1));
  t += row("Level there, predicted (dB)", fixed_cell(c.h.predicted_at_design, 2),
           fixed_cell(c.e.predicted_at_design, 2));
  t += row("             simulated (dB)", fixed_cell(c.h.simulated_at_design, 2),
           fixed_cell(c.e.simulated_at_design, 2));
  const std::string taper = fmt("%g", -c.et);
  t += row("Angle of " + taper + " dB, predicted (deg)", fixed_cell(c.h.predicted_taper_deg, 1),
           fixed_cell(c.e.predicted_taper_deg, 1));
  t += row("               simulated (deg)", fixed_cell(c.h.simulated_taper_deg, 1),
           fixed_cell(c.e.simulated_taper_deg, 1));
  // The predicted centre is optional, so it is tested before it is dereferenced and reads "no
  // data" when absent; the simulated one is a plain number, and fixed_cell shows it as "-" when it
  // is not finite.
  t += row("Phase centre, predicted (cm)",
           c.h.phase_centre_cm ? decimals_text(*c.h.phase_centre_cm, 4) : "no data",
           c.e.phase_centre_cm ? decimals_text(*c.e.phase_centre_cm, 4) : "no data");
  t += row("              simulated (cm)", fixed_cell(c.h.simulated_phase_centre_cm, 4),
           fixed_cell(c.e.simulated_phase_centre_cm, 4));
  // Either plane may give an empty string, so the two are joined first and the blank line is
  // written only if something came of it.
  const std::string shoulders = shoulder_line(c.h, c.et) + shoulder_line(c.e, c.et);
  if (!shoulders.empty()) t += "\n" + shoulders;
  t += "\n" + verdict_line(setting.verdict.h) + verdict_line(setting.verdict.e);
  // The difference is simulated minus predicted: a directivity of 15.20 and a gain of 15.05 give
  // 0.15, positive where the simulation lies higher.
  t += "\nDirectivity " + decimals_text(sim.directivity_dbi, 2) + " dBi, predicted gain " +
       decimals_text(c.gain, 2) + " dB (difference " +
       signed_decimals_text(sim.directivity_dbi - c.gain, 2) + " dB)\n";
  // At 10 GHz the text names 8 to 12 GHz. The worst value is taken as the simulation gives it, not
  // searched for here, so these factors have to match the span it was taken over.
  t += "S11 at " + fmt("%g", setting.chosen.run.in.f) + " GHz " + decimals_text(sim.s11_db, 1) +
       " dB; worst from " + fmt("%g", 0.8 * setting.chosen.run.in.f) + " to " +
       fmt("%g", 1.2 * setting.chosen.run.in.f) + " GHz " + decimals_text(sim.s11_worst_db, 1) +
       " dB at " + decimals_text(sim.s11_worst_freq_hz / 1e9, 2) + " GHz\n\n";
  if (!setting.mesh_runs.empty()) t += mesh_spread_block(setting.mesh_runs, c.et) + "\n";
  if (!band.empty()) t += band_table(c, band) + "\n";
  t += check_caveat(setting) + "\n";
  return t;
}

// Repeats for each mesh the figures that the text block folds into ranges, so a reader of the JSON
// can see which mesh gave which value.
Json mesh_spread_json(const std::vector<MeshFigures>& mesh_runs) {
  Json runs = Json::array();
  for (const MeshFigures& r : mesh_runs) {
    runs.push_back({{"cells_per_wavelength", json_real(r.cells_per_wavelength)},
                    {"cells", json_real(r.cells)},
                    {"total_seconds", json_real(r.seconds)},
                    {"h_level_db", json_real(r.h_level_db)},
                    {"e_level_db", json_real(r.e_level_db)},
                    {"h_taper_angle_deg", json_real(r.h_taper_deg)},
                    {"e_taper_angle_deg", json_real(r.e_taper_deg)},
                    {"directivity_dbi", json_real(r.directivity_dbi)},
                    {"s11_db", json_real(r.s11_db)}});
  }
  return runs;
}

// The sweep's collect step reads a stored result back by these names, among them
// "h_plane.design_angle_deg" and "model.total_seconds", and treats a result lacking one as a
// failed case. Renaming or moving a key here therefore has to go together with read_case_figures.
Json check_document(const VerifyResult& setting) {
  const HornCheck& c = setting.check;
  const std::vector<BandCheck>& band = setting.band;
  const SimulatedHorn& sim = c.simulated;
  Json j;
  j["inputs"] = inputs_json(setting.chosen.run);
  j["s"] = json_real(setting.chosen.s);
  j["first_plane"] = std::string(1, upper_letter(setting.chosen.run.setup.first));
  j["horn"] = horn_size_json(setting, c);
  // Started as an array so that a horn without flags gives [] and not null.
  Json flags = Json::array();
  for (const std::string& code : flag_codes(setting.chosen.flags)) flags.push_back(code);
  j["flags"] = flags;
  j["taper_miss_db"] = json_real(setting.chosen.flags.taper_miss_db);
  j["model"] = {{"cells_per_wavelength", json_real(setting.model.cells_per_wavelength)},
                {"symmetry", symmetry_name(setting.model.symmetry)},
                {"mesh", setting.model.graded ? "graded" : "uniform"},
                {"cells", json_real(setting.cells)},
                {"wall_step_wavelengths",
                 {{"h", json_real(setting.wall_steps.h)}, {"e", json_real(setting.wall_steps.e)}}},
                {"end_criterion_db", json_real(setting.end_energy_db)},
                {"timesteps", sim.timesteps},
                {"engine_seconds", json_real(sim.engine_seconds)},
                {"total_seconds", json_real(sim.total_seconds)}};
  j["h_plane"] = plane_json(c.h);
  j["e_plane"] = plane_json(c.e);
  j["verdict"] = {{"h_plane", verdict_json(setting.verdict.h)},
                  {"e_plane", verdict_json(setting.verdict.e)}};
  j["directivity_dbi"] = json_real(sim.directivity_dbi);
  j["predicted_gain_db"] = json_real(c.gain);
  j["s11_db"] = json_real(sim.s11_db);
  j["s11_worst_db"] = json_real(sim.s11_worst_db);
  j["s11_worst_ghz"] = json_real(sim.s11_worst_freq_hz / 1e9);
  // The tables have angles of their own, so their levels are taken at the simulated angles; that
  // lets one row hold both. The two lists come out as long as theta_deg, and h_db and e_db must be
  // as long too, as the loop indexes all of them by it.
  const std::vector<double> predicted_h = predicted_levels(c.predicted.h, sim.theta_deg);
  const std::vector<double> predicted_e = predicted_levels(c.predicted.e, sim.theta_deg);
  Json cuts = Json::array();
  for (size_t k = 0; k < sim.theta_deg.size(); ++k) {
    cuts.push_back({json_real(sim.theta_deg[k]), json_real(sim.h_db[k]), json_real(sim.e_db[k]),
                    json_real(predicted_h[k]), json_real(predicted_e[k])});
  }
  // The column names are stated once and apply to the rows by position, so they must keep the
  // order in which the row values are pushed.
  j["simulated_cuts"] = {{"columns", {"deg", "h_db", "e_db", "predicted_h_db", "predicted_e_db"}},
                         {"rows", cuts}};
  // Runs that were not made leave their key out altogether, here and for the band, so a reader has
  // to test for the key and not for an empty list.
  if (!setting.mesh_runs.empty()) j["mesh_spread"] = mesh_spread_json(setting.mesh_runs);
  if (!band.empty()) {
    Json points = Json::array();
    for (const BandCheck& b : band) {
      const HornCheck& k = b.check;
      points.push_back({{"freq_ghz", json_real(b.freq_ghz)},
                        {"h_plane", plane_json(k.h)},
                        {"e_plane", plane_json(k.e)},
                        {"directivity_dbi", json_real(k.simulated.directivity_dbi)},
                        {"predicted_gain_db", json_real(k.gain)},
                        {"s11_db", json_real(k.simulated.s11_db)}});
    }
    j["band"] = points;
  }
  j["note"] = check_caveat(setting);
  return j;
}

std::string check_json(const VerifyResult& result) { return json_text(check_document(result)); }

// Each plane keeps one colour for both of its curves, and the flag after the colour sets the
// predicted one apart from the simulated.
std::string check_overlay_svg(const VerifyResult& setting) {
  const HornCheck& c = setting.check;
  auto predicted = [](const PlanePattern& p) {
    std::vector<std::pair<float, float>> pts;
    for (const PatternPoint& q : p.points) {
      // A missing level keeps its place as NaN; dropping the point would make its neighbours
      // adjacent, as if the tables had no gap there.
      pts.emplace_back(q.degrees, q.level ? *q.level : NAN);
    }
    return pts;
  };
  auto simulated = [&](const std::vector<double>& db) {
    std::vector<std::pair<float, float>> pts;
    // Bounded by the levels but also indexing theta_deg, so a cut must not be longer than the list
    // of angles.
    for (size_t k = 0; k < db.size(); ++k) {
      pts.emplace_back(static_cast<float>(c.simulated.theta_deg[k]), static_cast<float>(db[k]));
    }
    return pts;
  };
  const std::vector<PlotCurve> curves = {
      {"H plane, predicted", predicted(c.predicted.h), "#1f77b4", true},
      {"H plane, openEMS", simulated(c.simulated.h_db), "#1f77b4", false},
      {"E plane, predicted", predicted(c.predicted.e), "#d62728", true},
      {"E plane, openEMS", simulated(c.simulated.e_db), "#d62728", false},
  };
  // Each marker sits at the design angle and the wanted level, such as 30 deg and -10 dB; a curve
  // through it meets the taper exactly.
  const std::vector<PlotMarker> markers = {
      {c.h.design_deg, -c.et, "H " + fmt("%g", c.h.design_deg) + " deg"},
      {c.e.design_deg, -c.et, "E " + fmt("%g", c.e.design_deg) + " deg"},
  };
  const std::string title =
      "S = " + fmt("%g", setting.chosen.s) + " horn at " + fmt("%g", setting.chosen.run.in.f) +
      " GHz: tables against openEMS (lambda/" + fmt("%g", setting.model.cells_per_wavelength) +
      ", " + symmetry_name(setting.model.symmetry) + " model)";
  return pattern_plot_svg(title, curves, markers);
}

std::string check_band_svg(const VerifyResult& setting) {
  const std::vector<BandCheck>& band = setting.band;
  // Takes a plain function pointer, so the lambdas passed in may not capture anything and must
  // return double itself; that is why those reading other number types name the return type or
  // cast.
  const auto series = [&band](const char* label, const char* colour, bool dashed,
                              double (*of)(const HornCheck&)) {
    ChartSeries s{label, {}, colour, dashed};
    for (const BandCheck& b : band) s.points.emplace_back(b.freq_ghz, of(b.check));
    return s;
  };
  const char* kH = "#1f77b4";
  const char* kE = "#d62728";
  LineChart chart;
  chart.title = "S = " + fmt("%g", setting.chosen.s) +
                " horn across the band: tables against openEMS\n" + "one run, lambda/" +
                fmt("%g", setting.model.cells_per_wavelength) + " at " +
                fmt("%g", setting.chosen.run.in.f) + " GHz, " +
                symmetry_name(setting.model.symmetry) + " model";
  chart.x_label = "Frequency (GHz)";
  // front() needs at least one point, so an empty band falls back to 0. The first point's taper
  // stands for the whole band, as the panel has a single wanted level.
  const double et = band.empty() ? 0 : band.front().check.et;
  chart.panels.push_back(
      {"Level at the design angle (dB)",
       {series("H, predicted", kH, true,
               [](const HornCheck& c) -> double { return c.h.predicted_at_design; }),
        series("H, openEMS", kH, false, [](const HornCheck& c) { return c.h.simulated_at_design; }),
        series("E, predicted", kE, true,
               [](const HornCheck& c) -> double { return c.e.predicted_at_design; }),
        series("E, openEMS", kE, false,
               [](const HornCheck& c) { return c.e.simulated_at_design; })},
       {{-et, "wanted " + fmt("%g", -et) + " dB"}}});
  chart.panels.push_back({"Gain and directivity (dBi)",
                          {series("gain, tables", "black", true,
                                  [](const HornCheck& c) { return static_cast<double>(c.gain); }),
                           series("directivity, openEMS", "black", false,
                                  [](const HornCheck& c) { return c.simulated.directivity_dbi; })},
                          {}});
  chart.panels.push_back({"S11 (dB)",
                          {series("S11, openEMS", "#2ca02c", false,
                                  [](const HornCheck& c) { return c.simulated.s11_db; })},
                          {}});
  chart.mark =
      ChartMark{setting.chosen.run.in.f, "design " + fmt("%g", setting.chosen.run.in.f) + " GHz"};
  return line_chart_svg(chart);
}

namespace {

// What the files of a check name the horn by: "S = 0.2 horn", or the horn of
// revolution's caption.
std::string horn_title(const VerifyResult& setting) {
  // Drops the caption's first five characters to fit the name into a longer title; substr throws
  // on a caption shorter than that, so a change to the caption's opening has to be matched here.
  if (setting.round) return circular_caption(*setting.round).substr(5);
  return "S = " + fmt("%g", setting.chosen.s) + " horn";
}

// A horn of revolution has its frequency in its own targets, so both files ask here and not in
// setting.chosen, which describes the other kind of horn.
double design_ghz(const VerifyResult& setting) {
  return setting.round ? setting.round->targets.freq_ghz : setting.chosen.run.in.f;
}

}  // namespace

// Copies the cuts in their order and gives each the same note on its phase. The phase means little
// without its reference point, so the note states where the aperture centre lies, measured from
// the guide's end.
std::string check_cut_file(const VerifyResult& setting) {
  std::vector<Cut> cuts;
  for (const ApertureCut& a : setting.cuts) {
    Cut cut;
    cut.label = a.label;
    cut.phi = a.phi;
    cut.start = a.start;
    cut.step = a.step;
    cut.amplitude = a.amplitude;
    cut.phase = a.phase;
    cut.cross = a.cross;
    cut.phase_note = "openEMS far field at " + fmt("%g", design_ghz(setting)) +
                     " GHz, phase referred to the aperture centre (" +
                     decimals_text(setting.aperture_z_cm, 3) + " cm from the guide's end)";
    cuts.push_back(cut);
  }
  return cut_file("zolv verify, " + horn_title(setting), cuts);
}

std::string check_s11_file(const VerifyResult& setting) {
  const double f = design_ghz(setting);
  const std::string guide = setting.round ? "guide " + setting.round->targets.guide_label
                                          : setting.chosen.run.guide_label;
  const std::string port = setting.round ? "the round guide's TE11 port" : "the guide's TE10 port";
  // The option line of the format names 50 ohm, so the comments say what S11 really refers to. The
  // impedance formula holds for both ports, as each carries a TE mode: a cut-off of 6 GHz at 10
  // GHz gives 376.73 / 0.8, about 470.9 ohm.
  const std::vector<std::string> comments = {
      "zolv verify, " + horn_title(setting) + ", " + guide + ", " + fmt("%g", f) +
          " GHz: openEMS, mesh lambda/" + fmt("%g", setting.model.cells_per_wavelength) + ", " +
          symmetry_name(setting.model.symmetry) + " model",
      "S11 at " + port + ", referred to the mode's wave impedance, not to 50 ohm:",
      "Z = 376.73 / sqrt(1 - (" + decimals_text(setting.cutoff_ghz, 4) + " GHz / f)^2) ohm, " +
          decimals_text(setting.port_impedance_ohm, 1) + " ohm at " + fmt("%g", f) + " GHz"};
  // The frequencies and S11 values are paired by index; touchstone_s1p stops at the shorter list
  // and leaves out values that are not finite.
  const SimulatedHorn& sim = simulated_at_f(setting);
  return touchstone_s1p(comments, sim.s11_freq_hz, sim.s11);
}

}  // namespace zolv
