#include "report/pattern_layouts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "base/shortest_text.h"
#include "picture/pattern_plot.h"
#include "report/cut_file.h"
#include "report/design_notes.h"
#include "report/horn_caption.h"
#include "report/json_writer.h"

namespace zolv {
namespace {

std::string one_decimal(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
  return buf;
}

std::string cell(const PlanePattern& p, std::size_t i) {
  if (i >= p.points.size() || !p.points[i].level) return "";
  return shortest_text(*p.points[i].level);
}

Json plane_json(const PlanePattern& p) {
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
  return j;
}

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
  std::string out = "degrees,h_db,e_db\n";
  const PlanePattern& h = r.pattern.h;
  const PlanePattern& e = r.pattern.e;
  const PlanePattern& wider = h.points.size() >= e.points.size() ? h : e;
  for (std::size_t i = 0; i < wider.points.size(); ++i) {
    out += shortest_text(wider.points[i].degrees) + "," + cell(h, i) + "," + cell(e, i) + "\n";
  }
  return out;
}

std::string pattern_json(const PatternReport& r) {
  Json j;
  j["inputs"] = inputs_json(r.run);
  j["s"] = json_real(r.s);
  j["first_plane"] = std::string(1, upper_letter(r.run.setup.first));
  j["step_deg"] = json_real(r.step);
  j["h"] = plane_json(r.pattern.h);
  j["e"] = plane_json(r.pattern.e);
  Json flags = Json::array();
  for (const std::string& code : flag_codes(r.flags)) flags.push_back(code);
  j["flags"] = flags;
  Json warnings = Json::array();
  for (const std::string& w : r.run.warnings) warnings.push_back(w);
  for (const std::string& w : flag_warnings(r.run, {{r.s, r.flags}})) warnings.push_back(w);
  j["warnings"] = warnings;
  return json_text(j);
}

std::string pattern_svg(const PatternReport& r) {
  const PlanePattern& h = r.pattern.h;
  const PlanePattern& e = r.pattern.e;
  const PlotCurve curves[] = {
      curve(h, "H plane (Sh = " + shortest_text(h.s) + ")", "#1f5fbf", false),
      curve(e, "E plane (Se = " + shortest_text(e.s) + ")", "#c0392b", true)};
  const float taper = -r.run.in.et;
  const PlotMarker markers[] = {
      {r.run.in.thd, taper, "H plane: " + shortest_text(taper) + " dB wanted"},
      {r.run.in.ted, taper, "E plane: " + shortest_text(taper) + " dB wanted"}};
  // A gain run wants no level at an angle.
  const std::span<const PlotMarker> wanted =
      r.run.gain_dbi ? std::span<const PlotMarker>() : std::span<const PlotMarker>(markers);
  const std::string title = "Predicted pattern of the horn for " + s_caption(r.run, r.s, r.plan) +
                            "\n" + inputs_caption(r.run) + "\nThe tables reach " +
                            one_decimal(h.widest) + "\xC2\xB0 (H) and " + one_decimal(e.widest) +
                            "\xC2\xB0 (E)";
  return pattern_plot_svg(title, curves, wanted);
}

std::string pattern_cut(const PatternReport& r) {
  // Each plane's phase about its own phase centre; zero where the tables have
  // none (the text line says which).
  const auto cut_of = [&r](const PlanePattern& p) {
    const PlaneValues v = plane_values(r.run.setup, r.horn, p.plane);
    const std::optional<PhaseCentre> c = phase_centre(p.plane, v.s, v.slant);
    if (c && c->length) return phased_cut(p, r.step, *c->length, r.run.setup.wl);
    return principal_cut(p, r.step);
  };
  const Cut cuts[] = {cut_of(r.pattern.h), cut_of(r.pattern.e)};
  return cut_file("zolv horn " + s_caption(r.run, r.s, r.plan) + ", " + inputs_caption(r.run, true),
                  cuts);
}

}  // namespace zolv
