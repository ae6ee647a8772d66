/*
 * Turns one BandReport, a chosen horn evaluated at a list of frequencies, into a text table, CSV,
 * JSON or an SVG chart. The layouts walk the same r.sweep.points and only read the report, so they
 * can be called in any order. A point whose p.horn is empty has no figures, and each layout shows
 * that in its own way: a short row, empty cells, "solved" false, or NaN in a curve. The sweep's
 * taper is stored as dB down and is negated where it is shown as a level. Among the layouts only
 * the JSON carries the warnings; a caller of the others has to ask band_warnings for them.
 */
#include "report/band_layouts.h"

#include <cstdio>

#include "base/shortest_text.h"
#include "base/text.h"
#include "design/axial_length.h"
#include "picture/line_chart.h"
#include "report/design_notes.h"
#include "report/horn_caption.h"
#include "report/json_writer.h"

namespace zolv {
namespace {

// A missing value prints as "-" so that the columns after it keep their place.
std::string cell(const std::optional<float>& v, int d) {
  return v ? decimals_text(*v, d) : std::string("-");
}

// Two things can be absent, the centre itself and the length within it; both print as "-".
std::string centre(const BandPlane& p) {
  return p.centre && p.centre->length ? decimals_text(*p.centre->length, 4) : std::string("-");
}

// Folds the same two absences into one optional, which the CSV and JSON can treat like their other
// values.
std::optional<float> centre_cm(const BandPlane& p) {
  return p.centre ? p.centre->length : std::nullopt;
}

// Text as wide as the column or wider comes back whole. The test also guards the subtraction: the
// sizes are unsigned, so w - s.size() would wrap to a huge count.
std::string right_aligned(const std::string& s, std::size_t w) {
  return s.size() >= w ? s : std::string(w - s.size(), ' ') + s;
}

// A taper stored as 10 reads "-10", the level the pattern falls to.
std::string taper_text(const BandReport& r) { return shortest_text(-r.sweep.taper_db); }

// "Band of the horn for Se = 0.2: ..." and its sizes.
std::string heading(const BandReport& r, bool ascii) {
  // The sides are fetched by plane through plane_values, which takes the setup too, so that A is
  // the H-plane side and B the E-plane side.
  const HornRecord& h = r.chosen.design.horn;
  const DesignSetup& setup = r.chosen.run.setup;
  const PlaneValues ph = plane_values(setup, h, Plane::kH);
  const PlaneValues pe = plane_values(setup, h, Plane::kE);
  return "Band of the horn for " + s_caption(r.chosen.run, r.chosen.s, r.chosen.plan) + ": " +
         inputs_caption(r.chosen.run, ascii) + "\nA " + decimals_text(ph.side, 3) + " cm, B " +
         decimals_text(pe.side, 3) + " cm, axial length " +
         decimals_text(axial_length(setup, h), 3) + " cm";
}

}  // namespace

const char* guide_code(GuideState g) {
  switch (g) {
    case GuideState::kPropagating:
      return "propagating";
    case GuideState::kBelowCutoff:
      return "below_cutoff";
    case GuideState::kOvermoded:
      return "overmoded";
  }
  // Reached only by a value outside the enumerators above. With no default label, a compiler can
  // warn when a new state is added without a case.
  return "";
}

const char* guide_words(GuideState g) {
  switch (g) {
    case GuideState::kPropagating:
      return "";
    case GuideState::kBelowCutoff:
      return "below cut-off";
    case GuideState::kOvermoded:
      return "overmoded";
  }
  return "";
}

// One pass over the points sorts their frequencies into a list per condition; each list that is
// not empty then becomes one line, so a condition holding at many frequencies is said once.
std::vector<std::string> band_warnings(const BandReport& r) {
  std::vector<std::pair<float, DesignFlags>> flagged;
  std::vector<std::string> below, over, none, impossible;
  for (const BandPoint& p : r.sweep.points) {
    // The design's own flags were said with the design.
    if (p.flags && p.freq_ghz != r.sweep.design_ghz) flagged.emplace_back(p.freq_ghz, *p.flags);
    // These tests are independent, not an else chain: a point below cut-off that also has no horn
    // is named in both warnings.
    if (!p.horn) none.push_back(shortest_text(p.freq_ghz));
    if (p.impossible) impossible.push_back(shortest_text(p.freq_ghz));
    if (p.guide == GuideState::kBelowCutoff) below.push_back(shortest_text(p.freq_ghz));
    if (p.guide == GuideState::kOvermoded) over.push_back(shortest_text(p.freq_ghz));
  }
  // Frequencies "8" and "8.5" give "at 8, 8.5 GHz: ", the opening of a warning.
  const auto list = [](const std::vector<std::string>& f) {
    return "at " + joined_text(f, ", ") + " GHz: ";
  };
  std::vector<std::string> lines;
  if (!below.empty()) {
    lines.push_back(list(below) + "the guide is below its cut-off " +
                    decimals_text(r.chosen.run.cutoff_ghz, 3) +
                    " GHz: nothing propagates to the horn");
  }
  if (!over.empty()) {
    lines.push_back(list(over) + "the guide carries a second mode from " +
                    decimals_text(r.chosen.run.next_cutoff_ghz, 3) +
                    " GHz: the tables' aperture fields no longer hold");
  }
  if (!none.empty()) lines.push_back(list(none) + "the tables give this horn no numbers");
  if (!impossible.empty()) {
    lines.push_back(list(impossible) +
                    "the tables' extrapolation gives a gain above that of the aperture evenly "
                    "lit, or a level above what the aperture's field all in phase could give: no "
                    "horn has it, so it is not given");
  }
  // The returned vector is a temporary that lives until the loop ends, so its strings can be moved
  // out instead of copied.
  for (std::string& line : band_flag_warnings(r.chosen.run, flagged))
    lines.push_back(std::move(line));
  return lines;
}

// Rows and notes are gathered first and printed last, because a column's width is known only once
// its longest cell is.
std::string band_table(const BandReport& r) {
  const std::string t = taper_text(r);
  const std::vector<std::string> heads = {"GHz",        "Sh",         "Se",    "Er H dB", "Er E dB",
                                          t + " H deg", t + " E deg", "G dBi", "Lph cm",  "Lpe cm"};
  std::vector<std::vector<std::string>> rows;
  // Runs parallel to rows: each pass of the loop must push exactly one entry to both, or the notes
  // would land on the wrong lines.
  std::vector<std::string> notes;
  for (const BandPoint& p : r.sweep.points) {
    std::string note = guide_words(p.guide);
    // The design's mark goes in front: "overmoded" becomes "design, overmoded", and an empty note
    // becomes "design". The comparison is exact, so a point is marked only if it holds the very
    // same float as design_ghz.
    if (p.freq_ghz == r.sweep.design_ghz) note.insert(0, note.empty() ? "design" : "design, ");
    if (!p.horn) {
      // A row of one cell. The loops below run to the row's own size, so the note follows straight
      // after the frequency.
      rows.push_back({decimals_text(p.freq_ghz, 3)});
      notes.push_back(note.empty() ? "no numbers" : note + ", no numbers");
      continue;
    }
    // The design's own flags are shown here too, unlike in band_warnings, since the table
    // describes each point by itself.
    if (p.flags) {
      for (const std::string& code : flag_codes(*p.flags)) {
        note += (note.empty() ? "" : ", ") + code;
      }
    }
    rows.push_back({decimals_text(p.freq_ghz, 3), decimals_text(p.h.s, 4), decimals_text(p.e.s, 4),
                    cell(p.h.level_db, 2), cell(p.e.level_db, 2), cell(p.h.taper_deg, 2),
                    cell(p.e.taper_deg, 2), cell(p.gain_dbi, 2), centre(p.h), centre(p.e)});
    notes.push_back(note);
  }
  std::vector<std::size_t> widths;
  widths.reserve(heads.size());
  for (const std::string& h : heads) widths.push_back(h.size());
  for (const auto& row : rows) {
    // Widths has one entry per heading, so a row may never hold more cells than there are
    // headings; a new column needs both.
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
  }
  std::string text = heading(r, true) + "\n";
  // A gain design has no design angles to quote, so its line explains the taper columns alone.
  if (r.chosen.plan == DesignPlan::kOptimumGain) {
    text += "A gain design asks no taper: its angles are where the pattern falls to " + t + " dB\n";
  } else {
    text += "Er: the level at the design angles H " + shortest_text(r.chosen.run.in.thd) +
            " deg, E " + shortest_text(r.chosen.run.in.ted) + " deg, where " + t +
            " dB is wanted; then the angles where it is reached\n";
  }
  text += "\n";
  for (std::size_t i = 0; i < heads.size(); ++i) text += "  " + right_aligned(heads[i], widths[i]);
  text += "\n";
  for (std::size_t k = 0; k < rows.size(); ++k) {
    for (std::size_t i = 0; i < rows[k].size(); ++i)
      text += "  " + right_aligned(rows[k][i], widths[i]);
    // The note comes last and is not padded, so its length disturbs no column.
    if (!notes[k].empty()) text += "  " + notes[k];
    text += "\n";
  }
  return text;
}

// Numbers are written with shortest_text rather than the table's fixed decimals, and a missing one
// leaves its cell empty instead of "-".
std::string band_csv(const BandReport& r) {
  std::string text =
      "freq_ghz,guide,s_h,s_e,level_h_db,level_e_db,taper_angle_h_deg,taper_angle_e_deg,gain_dbi,"
      "phase_centre_h_cm,phase_centre_e_cm,flags\n";
  const auto value = [](const std::optional<float>& v) {
    return v ? shortest_text(*v) : std::string();
  };
  for (const BandPoint& p : r.sweep.points) {
    text += shortest_text(p.freq_ghz) + "," + guide_code(p.guide);
    if (!p.horn) {
      // Frequency and guide are already written; the commas stand for the ten columns from s_h to
      // flags, all empty, so the row keeps the header's column count.
      text += ",,,,,,,,,,\n";
      continue;
    }
    // Joined by spaces, several flags stay in one cell without quoting.
    const std::string flags = p.flags ? joined_text(flag_codes(*p.flags), " ") : "";
    text += "," + shortest_text(p.h.s) + "," + shortest_text(p.e.s) + "," + value(p.h.level_db) +
            "," + value(p.e.level_db) + "," + value(p.h.taper_deg) + "," + value(p.e.taper_deg) +
            "," + value(p.gain_dbi) + "," + value(centre_cm(p.h)) + "," + value(centre_cm(p.e)) +
            "," + flags + "\n";
  }
  return text;
}

std::string band_json(const BandReport& r) {
  const DesignSetup& setup = r.chosen.run.setup;
  const HornRecord& h = r.chosen.design.horn;
  Json doc;
  doc["inputs"] = inputs_json(r.chosen.run);
  doc["s"] = json_real(r.chosen.s);
  doc["first_plane"] = std::string(1, upper_letter(setup.first));
  const PlaneValues ph = plane_values(setup, h, Plane::kH);
  const PlaneValues pe = plane_values(setup, h, Plane::kE);
  doc["horn"] = {{"aperture_h_cm", json_real(ph.side)},
                 {"aperture_e_cm", json_real(pe.side)},
                 {"flare_h_deg", json_real(ph.alpha)},
                 {"flare_e_deg", json_real(pe.alpha)},
                 {"slant_h_cm", json_real(ph.slant)},
                 {"slant_e_cm", json_real(pe.slant)},
                 {"axial_length_cm", json_real(axial_length(setup, h))}};
  doc["taper_db"] = json_real(r.sweep.taper_db);
  Json points = Json::array();
  for (const BandPoint& p : r.sweep.points) {
    Json j;
    j["freq_ghz"] = json_real(p.freq_ghz);
    j["wavelength_cm"] = json_real(p.wl);
    j["guide"] = guide_code(p.guide);
    // When this is false the point ends here: the keys from "s" to "flags" are left out, so a
    // reader should test it before looking for them.
    j["solved"] = p.horn.has_value();
    if (p.horn) {
      j["s"] = {{"h", json_real(p.h.s)}, {"e", json_real(p.e.s)}};
      j["level_db"] = {{"h", json_real(p.h.level_db)}, {"e", json_real(p.e.level_db)}};
      j["taper_angle_deg"] = {{"h", json_real(p.h.taper_deg)}, {"e", json_real(p.e.taper_deg)}};
      j["gain_dbi"] = json_real(p.gain_dbi);
      j["phase_centre_cm"] = {{"h", json_real(centre_cm(p.h))}, {"e", json_real(centre_cm(p.e))}};
      // Stays an empty array for a solved point without flags, so the key is there for every
      // solved point.
      Json flags = Json::array();
      if (p.flags) {
        for (const std::string& code : flag_codes(*p.flags)) flags.push_back(code);
      }
      j["flags"] = flags;
    }
    points.push_back(j);
  }
  doc["points"] = points;
  // The run's own warnings come first. band_warnings leaves out the flags at the design frequency,
  // so the two lists complement each other.
  Json warnings = Json::array();
  for (const std::string& w : r.chosen.run.warnings) warnings.push_back(w);
  for (const std::string& w : band_warnings(r)) warnings.push_back(w);
  doc["warnings"] = warnings;
  return json_text(doc);
}

std::string band_svg(const BandReport& r) {
  const std::string t = taper_text(r);
  LineChart chart;
  chart.title = heading(r, false);
  chart.x_label = "Frequency (GHz)";
  // Takes a plain function pointer, so the lambdas passed as `of` must capture nothing.
  const auto series = [&r](const char* label, const char* colour,
                           std::optional<float> (*of)(const BandPoint&)) {
    ChartSeries s{label, {}, colour, false};
    for (const BandPoint& p : r.sweep.points) {
      const std::optional<float> v = p.horn ? of(p) : std::nullopt;
      // A missing value keeps its place as NaN at its frequency, so each curve has one entry per
      // sweep point.
      s.points.emplace_back(p.freq_ghz, v ? *v : std::numeric_limits<double>::quiet_NaN());
    }
    return s;
  };
  // Line colours, one per plane and the same in each panel; not to be confused with Plane::kH and
  // Plane::kE.
  const char* kH = "#1f77b4";
  const char* kE = "#d62728";
  // The level panel and the design-angle lines further down need angles that were asked for, which
  // a gain design does not have. Its chart therefore holds two panels, the taper's angles and the
  // gain.
  if (r.chosen.plan != DesignPlan::kOptimumGain) {
    chart.panels.push_back(
        {"Level at the design angle (dB)",
         {series("H plane", kH, [](const BandPoint& p) { return p.h.level_db; }),
          series("E plane", kE, [](const BandPoint& p) { return p.e.level_db; })},
         {{-r.sweep.taper_db, "wanted " + t + " dB"}}});
  }
  ChartPanel angles{"Angle of " + t + " dB (deg)",
                    {series("H plane", kH, [](const BandPoint& p) { return p.h.taper_deg; }),
                     series("E plane", kE, [](const BandPoint& p) { return p.e.taper_deg; })},
                    {}};
  if (r.chosen.plan != DesignPlan::kOptimumGain) {
    angles.levels = {
        {r.chosen.run.in.thd, "H design " + shortest_text(r.chosen.run.in.thd) + "\xC2\xB0"},
        {r.chosen.run.in.ted, "E design " + shortest_text(r.chosen.run.in.ted) + "\xC2\xB0"}};
  }
  chart.panels.push_back(angles);
  chart.panels.push_back(
      {"Gain (dBi)", {series("gain", "black", [](const BandPoint& p) { return p.gain_dbi; })}, {}});
  chart.mark =
      ChartMark{r.sweep.design_ghz, "design " + shortest_text(r.sweep.design_ghz) + " GHz"};
  return line_chart_svg(chart);
}

}  // namespace zolv
