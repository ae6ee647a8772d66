/*
 * Writes a predicted horn pattern as CSV, JSON, an SVG plot and a cut file. Two sources run
 * through it: the levels from the pattern tables in r.pattern, which may be missing at some
 * angles, and the aperture integral in r.integral, asked for its level at the angles of the table
 * points. CSV and JSON set the two side by side, the plot draws the tables' levels, and the cut
 * file is made from the integral. Where the two differ, the gaps listed in the report become flags
 * and warnings in the JSON.
 */
#include "report/pattern_layouts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "base/shortest_text.h"
#include "base/text.h"
#include "picture/pattern_plot.h"
#include "report/cut_file.h"
#include "report/design_notes.h"
#include "report/horn_caption.h"
#include "report/json_writer.h"

namespace zolv {
namespace {

// Empty both past the end of this plane's points and at a point without a level, so the shorter
// plane can be read with the longer one's index.
std::string cell(const PlanePattern& p, std::size_t i) {
  if (i >= p.points.size() || !p.points[i].level) return "";
  return shortest_text(*p.points[i].level);
}

// The angle comes from the longer list, as the plane's own may have ended; i must lie within
// wider.
std::string integral_cell(const PatternReport& r, Plane plane, const PlanePattern& wider,
                          std::size_t i) {
  const std::optional<double> db = integral_level_db(r.integral, plane, wider.points[i].degrees);
  return db ? shortest_text(static_cast<float>(*db)) : "";
}

const char* plane_word(Plane p) { return p == Plane::kH ? "H" : "E"; }

std::string gap_code(const LevelGap& g) {
  return std::string("integral_level_") + (g.plane == Plane::kH ? "h" : "e");
}

}  // namespace

// The levels and their distance are rounded separately, so they need not add up: -10.004 and
// -9.996 both print as -10.00, yet 0.01 dB apart.
std::string level_gap_warning(const LevelGap& g) {
  return std::string(plane_word(g.plane)) + " plane at the design angle " +
         shortest_text(g.degrees) + " deg: the aperture integral gives " +
         decimals_text(g.integral_db, 2) + " dB, the tables " + decimals_text(g.tables_db, 2) +
         " dB (" + decimals_text(std::fabs(g.integral_db - g.tables_db), 2) + " dB apart)";
}

namespace {

// The three arrays run in parallel, one entry for each point; a missing level is null and not left
// out, which would shift the later levels to wrong angles.
Json plane_json(const PatternReport& r, const PlanePattern& p) {
  Json j;
  j["s"] = json_real(p.s);
  j["aperture_cm"] = json_real(p.side);
  j["widest_deg"] = json_real(p.widest);
  Json deg = Json::array();
  Json db = Json::array();
  for (const PatternPoint& pt : p.points) {
    deg.push_back(json_real(pt.degrees));
    db.push_back(pt.level ? json_real(*pt.level) : Json(nullptr));
  }
  j["degrees"] = deg;
  j["level_db"] = db;
  Json integral = Json::array();
  for (const PatternPoint& pt : p.points) {
    const std::optional<double> v = integral_level_db(r.integral, p.plane, pt.degrees);
    integral.push_back(v ? json_real(static_cast<float>(*v)) : Json(nullptr));
  }
  j["integral_level_db"] = integral;
  return j;
}

// A point without a level stays in the curve as NaN, so no false number stands at its angle.
PlotCurve curve(const PlanePattern& p, std::string label, std::string colour, bool dashed) {
  PlotCurve c{std::move(label), {}, std::move(colour), dashed};
  for (const PatternPoint& pt : p.points) {
    c.points.emplace_back(pt.degrees,
                          pt.level ? *pt.level : std::numeric_limits<float>::quiet_NaN());
  }
  return c;
}

}  // namespace

std::string pattern_csv(const PatternReport& r) {
  std::string out = "degrees,h_db,e_db,h_integral_db,e_integral_db\n";
  const PlanePattern& h = r.pattern.h;
  const PlanePattern& e = r.pattern.e;
  // The longer list supplies the angles of the rows, H when both are equal. Index i must therefore
  // mean the same angle in both planes, or the shorter one's levels would stand beside a wrong
  // angle.
  const PlanePattern& wider = h.points.size() >= e.points.size() ? h : e;
  for (std::size_t i = 0; i < wider.points.size(); ++i) {
    out += shortest_text(wider.points[i].degrees) + "," + cell(h, i) + "," + cell(e, i) + "," +
           integral_cell(r, Plane::kH, wider, i) + "," + integral_cell(r, Plane::kE, wider, i) +
           "\n";
  }
  return out;
}

std::string pattern_json(const PatternReport& r) {
  Json j;
  j["inputs"] = inputs_json(r.chosen.run);
  j["s"] = json_real(r.chosen.s);
  j["first_plane"] = std::string(1, upper_letter(r.chosen.run.setup.first));
  j["step_deg"] = json_real(r.step);
  j["h"] = plane_json(r, r.pattern.h);
  j["e"] = plane_json(r, r.pattern.e);
  // Without an aperture field there is nothing to integrate, and the key is left out.
  if (!r.integral.fx.empty()) {
    j["integral_directivity_dbi"] =
        json_real(static_cast<float>(aperture_directivity_dbi(r.integral)));
  }
  j["tables_gain_dbi"] = json_real(r.horn.g);
  Json flags = Json::array();
  for (const std::string& code : flag_codes(r.chosen.flags)) flags.push_back(code);
  for (const LevelGap& g : r.gaps) flags.push_back(gap_code(g));
  j["flags"] = flags;
  Json warnings = Json::array();
  // The run's own warnings come first, then those of the flags, then the gaps, the latter two in
  // the order of the codes above.
  for (const std::string& w : r.chosen.run.warnings) warnings.push_back(w);
  for (const std::string& w : flag_warnings(r.chosen.run, {{r.chosen.s, r.chosen.flags}}))
    warnings.push_back(w);
  for (const LevelGap& g : r.gaps) warnings.push_back(level_gap_warning(g));
  j["warnings"] = warnings;
  return json_text(j);
}

std::string pattern_svg(const PatternReport& r) {
  const PlanePattern& h = r.pattern.h;
  const PlanePattern& e = r.pattern.e;
  const PlotCurve curves[] = {
      curve(h, "H plane (Sh = " + shortest_text(h.s) + ")", "#1f5fbf", false),
      curve(e, "E plane (Se = " + shortest_text(e.s) + ")", "#c0392b", true)};
  // The taper is typed as a positive drop, while the plot's levels are negative: 10 dB is marked
  // at -10.
  const float taper = -r.chosen.run.in.et;
  // The span below only views this array, which must live until the plot is written.
  const PlotMarker markers[] = {
      {r.chosen.run.in.thd, taper, "H plane: " + shortest_text(taper) + " dB wanted"},
      {r.chosen.run.in.ted, taper, "E plane: " + shortest_text(taper) + " dB wanted"}};
  // A gain run wants no level at an angle.
  const std::span<const PlotMarker> wanted =
      r.chosen.run.gain_dbi ? std::span<const PlotMarker>() : std::span<const PlotMarker>(markers);
  const std::string title =
      "Predicted pattern of the horn for " + s_caption(r.chosen.run, r.chosen.s, r.chosen.plan) +
      "\n" + inputs_caption(r.chosen.run) + "\nThe tables reach " + decimals_text(h.widest, 1) +
      "\xC2\xB0 (H) and " + decimals_text(e.widest, 1) + "\xC2\xB0 (E)";
  return pattern_plot_svg(title, curves, wanted);
}

std::string pattern_cut(const PatternReport& r) {
  // A pyramidal horn's aperture field radiates no cross-polar part.
  const std::vector<Cut> cuts = integral_cuts(r.integral, r.step, false);
  // The true asks for "deg" in place of the degree sign, which keeps that sign's UTF-8 bytes out
  // of the file's header; the plot's title uses the sign itself.
  return cut_file("zolv horn " + s_caption(r.chosen.run, r.chosen.s, r.chosen.plan) + ", " +
                      inputs_caption(r.chosen.run, true),
                  cuts);
}

}  // namespace zolv
