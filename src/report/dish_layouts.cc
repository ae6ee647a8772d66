#include "report/dish_layouts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "base/shortest_text.h"
#include "picture/svg_text.h"

namespace zolv {
namespace {

using Json = nlohmann::ordered_json;

std::string dish_fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string text = buf;
  // No "-0.00" for a value that rounds to zero.
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
    return text.substr(1);
  }
  return text;
}

std::string dish_fixed(const std::optional<float>& v, int decimals) {
  return v && std::isfinite(*v) ? dish_fixed(*v, decimals) : "-";
}

std::string dish_pad(const std::string& s, std::size_t width) {
  return s.size() >= width ? " " + s : std::string(width - s.size(), ' ') + s;
}

std::optional<float> db(float fraction) {
  const double v = 10 * std::log10(static_cast<double>(fraction));
  if (!std::isfinite(v)) return std::nullopt;
  return static_cast<float>(v);
}

const char* kind_name(ReflectorKind k) {
  switch (k) {
    case ReflectorKind::kOffset:
      return "offset paraboloid";
    case ReflectorKind::kCassegrain:
      return "Cassegrain";
    case ReflectorKind::kPrimeFocus:
      break;
  }
  return "prime-focus paraboloid";
}

std::vector<std::string> dish_lines(const DishReport& r) {
  const DishGeometry& g = r.geometry;
  std::vector<std::string> lines;
  std::string head = std::string(kind_name(g.kind)) + ", F/D " +
                     shortest_text(r.reflector.f_over_d) + ", D " +
                     shortest_text(r.reflector.diameter_cm) + " cm";
  if (r.reflector.offset_height_cm) {
    head += ", offset height " + shortest_text(*r.reflector.offset_height_cm) + " cm";
  }
  if (r.reflector.magnification) {
    head += ", magnification " + shortest_text(*r.reflector.magnification);
  }
  lines.push_back(head);
  if (g.kind == ReflectorKind::kOffset) {
    lines.push_back("rims at " + dish_fixed(g.upper_deg, 2) + " and " + dish_fixed(g.lower_deg, 2) +
                    " deg from the axis, space loss " + dish_fixed(g.upper_loss_db, 2) + " and " +
                    dish_fixed(g.lower_loss_db, 2) + " dB; feed tilted " +
                    dish_fixed(g.tilt_deg, 2) + " deg");
  }
  if (g.kind == ReflectorKind::kCassegrain) {
    lines.push_back("main reflector half-angle " + dish_fixed(g.subtended_deg, 2) + " deg");
    lines.push_back("subreflector " + dish_fixed(g.sub_diameter_cm, 2) + " cm across" +
                    (r.reflector.sub_diameter_cm ? "" : " (a tenth of D)") + ", eccentricity " +
                    dish_fixed(g.eccentricity, 4) + ", foci " + dish_fixed(g.foci_cm, 2) +
                    " cm apart, its vertex " + dish_fixed(g.sub_vertex_cm, 2) +
                    " cm from the main focus; the feed's phase centre " +
                    dish_fixed(g.feed_from_vertex_cm, 2) + " cm in front of the main vertex");
  }
  lines.push_back("focal length " + dish_fixed(g.focal_cm, 2) + " cm, depth " +
                  dish_fixed(g.depth_cm, 2) + " cm");
  lines.push_back(std::string(g.kind == ReflectorKind::kCassegrain ? "subreflector edge angle "
                              : g.kind == ReflectorKind::kOffset   ? "feed half-angle "
                                                                   : "edge angle ") +
                  dish_fixed(g.edge_deg, 2) + " deg, space loss at the rim " +
                  dish_fixed(g.space_loss_db, 2) + " dB, equivalent F/D " +
                  dish_fixed(g.equivalent_f_over_d, 3));
  lines.push_back("feed: " + r.feed);
  return lines;
}

// The columns of a row, for the table and the CSV alike.
struct Column {
  const char* table_head;
  const char* csv_head;
  int decimals;
  std::optional<float> (*value)(const DishRow&);
  // Whether the table shows it for this dish (the CSV has every column).
  bool (*shown)(const DishReport&) = nullptr;
};

bool is_offset(const DishReport& r) { return r.geometry.kind == ReflectorKind::kOffset; }
bool not_offset(const DishReport& r) { return !is_offset(r); }
bool has_receiver(const DishReport& r) { return r.noise.t_receiver_k.has_value(); }

bool shown(const Column& c, const DishReport& r) { return !c.shown || c.shown(r); }

std::optional<float> eff(const DishRow& row, float Efficiency::*f) {
  if (!row.result.efficiency) return std::nullopt;
  return (*row.result.efficiency).*f;
}

std::optional<float> side(const std::optional<PlaneValues>& v) {
  if (!v) return std::nullopt;
  return v->side;
}

const Column kColumns[] = {
    {"taper dB", "taper_db", 1, [](const DishRow& r) { return r.taper_db; }},
    {"S", "s", 3,
     [](const DishRow& r) { return r.design ? std::optional<float>(r.s) : std::nullopt; }},
    {"A cm", "a_cm", 3, [](const DishRow& r) { return side(r.h); }},
    {"B cm", "b_cm", 3, [](const DishRow& r) { return side(r.e); }},
    {"G dBi", "gain_dbi", 2,
     [](const DishRow& r) {
       return r.design ? std::optional<float>(r.design->horn.g) : std::nullopt;
     }},
    {"e_ap", "aperture", 3, [](const DishRow& r) { return eff(r, &Efficiency::aperture); }},
    {"e_sp", "spillover", 3, [](const DishRow& r) { return eff(r, &Efficiency::spillover); }},
    {"e_ill", "illumination", 3,
     [](const DishRow& r) { return eff(r, &Efficiency::illumination); }},
    {"e_phi", "phase", 3, [](const DishRow& r) { return eff(r, &Efficiency::phase); }},
    {"e_pol", "polarisation", 3,
     [](const DishRow& r) { return eff(r, &Efficiency::polarisation); }},
    {"e_ap dB", "aperture_db", 2,
     [](const DishRow& r) {
       return r.result.efficiency ? db(r.result.efficiency->aperture) : std::nullopt;
     }},
    {"dish dBi", "dish_directivity_dbi", 2,
     [](const DishRow& r) { return r.result.directivity_dbi; }},
    {"feed cm", "feed_distance_cm", 2, [](const DishRow& r) { return r.result.feed_distance_cm; }},
    {"PC H cm", "phase_centre_h_cm", 2, [](const DishRow& r) { return r.result.centre_h_cm; }},
    {"PC E cm", "phase_centre_e_cm", 2, [](const DishRow& r) { return r.result.centre_e_cm; }},
    {"mean dB", "mean_centre_loss_db", 3,
     [](const DishRow& r) { return r.result.mean_centre_loss_db; }},
    {"rim H dB", "edge_illumination_h_db", 2, [](const DishRow& r) { return r.result.edge_h_db; },
     not_offset},
    {"rim E dB", "edge_illumination_e_db", 2, [](const DishRow& r) { return r.result.edge_e_db; },
     not_offset},
    {"rim up dB", "rim_upper_db", 2, [](const DishRow& r) { return r.result.upper_rim_db; },
     is_offset},
    {"rim lo dB", "rim_lower_db", 2, [](const DishRow& r) { return r.result.lower_rim_db; },
     is_offset},
    {"xpol dB", "cross_polar_peak_db", 2, [](const DishRow& r) { return r.result.cross_peak_db; },
     is_offset},
    {"e_bl", "blockage", 3, [](const DishRow& r) { return r.result.blockage; }, not_offset},
    {"T_sp K", "spill_noise_k", 1, [](const DishRow& r) { return r.result.spill_noise_k; }},
    {"G/T dB/K", "g_over_t_db_per_k", 2, [](const DishRow& r) { return r.result.g_over_t_db; },
     has_receiver},
};

std::string note(const DishRow& row) {
  if (!row.result.efficiency) return "no number: " + row.result.why_none;
  if (row.design && !row.candidate) return "not a horn to choose";
  return "";
}

Json real(const std::optional<float>& v) {
  return v && std::isfinite(*v) ? Json(shortest_double(*v)) : Json(nullptr);
}

std::string csv_cell(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace

std::string dish_table(const DishReport& r) {
  std::string out;
  for (const std::string& line : dish_lines(r)) out += line + "\n";
  out += "\n ";
  for (const Column& c : kColumns) {
    if (shown(c, r)) out += dish_pad(c.table_head, 9);
  }
  out += "\n";
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    const DishRow& row = r.rows[i];
    out += r.chosen == i ? "*" : " ";
    for (const Column& c : kColumns) {
      if (shown(c, r)) out += dish_pad(dish_fixed(c.value(row), c.decimals), 9);
    }
    const std::string n = note(row);
    if (!n.empty()) out += "  " + n;
    out += "\n";
  }
  out += "\n";
  out += r.chosen ? "* the chosen feed: the highest aperture efficiency among the horns\n"
                  : "no feed chosen: no horn to choose has an aperture efficiency\n";
  out +=
      "S: of the first design plane; A, B: the H- and E-plane sides. feed: the aperture's\n"
      "distance from the focal point towards the dish at the highest e_ap (the efficiencies\n"
      "are there); PC: the distances the phase centres imply; mean: the loss with the feed\n"
      "at their mean; rim: the illumination of the rim, feed level less space loss.\n";
  if (is_offset(r)) {
    out +=
        "Offset: the efficiencies by one integration over the projected aperture; rim up,\n"
        "lo: the aperture field at the far and near rim against its centre; xpol: the dish's\n"
        "peak cross-polar level against its co-polar peak.\n";
  } else {
    out += "e_bl: the shadow of the " +
           std::string(r.geometry.kind == ReflectorKind::kCassegrain ? "subreflector"
                                                                     : "feed's aperture") +
           " on the aperture field, a factor of dish dBi.\n";
  }
  out += "T_sp: the spillover's share of the antenna temperature, the spilled power at " +
         dish_fixed(r.noise.t_ground_k, 0) + " K.\n";
  if (r.noise.t_receiver_k) {
    out += "G/T: dish dBi over T_sp plus the receiver's " + dish_fixed(*r.noise.t_receiver_k, 0) +
           " K.\n";
  }
  return out;
}

std::string dish_csv(const DishReport& r) {
  std::string out;
  for (const Column& c : kColumns) out += std::string(c.csv_head) + ",";
  out += "candidate,chosen,note\n";
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    const DishRow& row = r.rows[i];
    for (const Column& c : kColumns) {
      const std::optional<float> v = c.value(row);
      out += (v && std::isfinite(*v) ? shortest_text(*v) : std::string()) + ",";
    }
    out += std::string(row.candidate ? "true" : "false") + "," +
           (r.chosen == i ? "true" : "false") + "," + csv_cell(note(row)) + "\n";
  }
  return out;
}

std::string dish_json(const DishReport& r) {
  const DishGeometry& g = r.geometry;
  Json j;
  Json dish;
  dish["kind"] = g.kind == ReflectorKind::kOffset       ? "offset"
                 : g.kind == ReflectorKind::kCassegrain ? "cassegrain"
                                                        : "prime_focus";
  dish["f_over_d"] = real(r.reflector.f_over_d);
  dish["diameter_cm"] = real(r.reflector.diameter_cm);
  if (r.reflector.offset_height_cm) dish["offset_height_cm"] = real(r.reflector.offset_height_cm);
  if (r.reflector.magnification) dish["magnification"] = real(r.reflector.magnification);
  // An offset dish's parent paraboloid is not the cone the feed fills.
  dish[g.kind == ReflectorKind::kOffset ? "parent_subtended_deg" : "subtended_deg"] =
      real(g.subtended_deg);
  dish["feed_half_angle_deg"] = real(g.edge_deg);
  dish["focal_length_cm"] = real(g.focal_cm);
  dish["depth_cm"] = real(g.depth_cm);
  if (g.kind == ReflectorKind::kCassegrain) {
    dish["subreflector"] = {{"diameter_cm", real(g.sub_diameter_cm)},
                            {"diameter_given", r.reflector.sub_diameter_cm.has_value()},
                            {"eccentricity", real(g.eccentricity)},
                            {"foci_distance_cm", real(g.foci_cm)},
                            {"vertex_from_main_focus_cm", real(g.sub_vertex_cm)},
                            {"edge_angle_deg", real(g.edge_deg)}};
    dish["feed_from_main_vertex_cm"] = real(g.feed_from_vertex_cm);
  }
  dish["equivalent_f_over_d"] = real(g.equivalent_f_over_d);
  dish["space_loss_db"] = real(g.space_loss_db);
  if (g.kind == ReflectorKind::kOffset) {
    dish["upper_rim_deg"] = real(g.upper_deg);
    dish["lower_rim_deg"] = real(g.lower_deg);
    dish["feed_tilt_deg"] = real(g.tilt_deg);
    dish["upper_rim_loss_db"] = real(g.upper_loss_db);
    dish["lower_rim_loss_db"] = real(g.lower_loss_db);
  }
  j["dish"] = dish;
  j["edge_angle_deg"] = real(g.edge_deg);
  j["noise"] = {{"t_ground_k", real(r.noise.t_ground_k)},
                {"t_receiver_k", real(r.noise.t_receiver_k)}};
  j["feed"] = r.feed;
  j["freq_ghz"] = real(r.freq_ghz);
  j["chosen"] = r.chosen ? Json(*r.chosen) : Json(nullptr);
  Json rows = Json::array();
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    const DishRow& row = r.rows[i];
    const DishResult& res = row.result;
    Json d;
    d["taper_db"] = real(row.taper_db);
    d["s"] = row.design ? real(row.s) : Json(nullptr);
    d["chosen"] = r.chosen == i;
    d["candidate"] = row.candidate;
    if (row.h && row.e) {
      for (const auto& [key, v] : {std::pair{"h", *row.h}, std::pair{"e", *row.e}}) {
        d[key] = {{"s", real(v.s)},
                  {"aperture_cm", real(v.side)},
                  {"flare_deg", real(v.alpha)},
                  {"slant_cm", real(v.slant)}};
      }
      d["gain_dbi"] = real(row.design->horn.g);
    }
    d["edge_angle_deg"] = real(g.edge_deg);
    if (res.efficiency) {
      const Efficiency& e = *res.efficiency;
      d["efficiency"] = {{"aperture", real(e.aperture)},
                         {"spillover", real(e.spillover)},
                         {"illumination", real(e.illumination)},
                         {"phase", real(e.phase)},
                         {"polarisation", real(e.polarisation)}};
      d["efficiency_db"] = {{"aperture", real(db(e.aperture))},
                            {"spillover", real(db(e.spillover))},
                            {"illumination", real(db(e.illumination))},
                            {"phase", real(db(e.phase))},
                            {"polarisation", real(db(e.polarisation))}};
    } else {
      d["efficiency"] = nullptr;
      d["no_number_reason"] = res.why_none;
    }
    d["dish_directivity_dbi"] = real(res.directivity_dbi);
    d["feed_distance_cm"] = real(res.feed_distance_cm);
    d["phase_centre_distance_cm"] = {{"h", real(res.centre_h_cm)}, {"e", real(res.centre_e_cm)}};
    d["mean_phase_centre_loss_db"] = real(res.mean_centre_loss_db);
    if (g.kind == ReflectorKind::kOffset) {
      d["rim_illumination_db"] = {{"upper", real(res.upper_rim_db)},
                                  {"lower", real(res.lower_rim_db)}};
      d["cross_polar_peak_db"] = real(res.cross_peak_db);
    } else {
      d["edge_illumination_db"] = {{"h", real(res.edge_h_db)}, {"e", real(res.edge_e_db)}};
      d["blockage"] = real(res.blockage);
    }
    d["feed_directivity_dbi"] = real(res.feed_directivity_dbi);
    d["spill_noise_k"] = real(res.spill_noise_k);
    d["g_over_t_db_per_k"] = real(res.g_over_t_db);
    rows.push_back(d);
  }
  j["designs"] = rows;
  Json warnings = Json::array();
  for (const std::string& w : r.warnings) warnings.push_back(w);
  j["warnings"] = warnings;
  return j.dump(2) + "\n";
}

namespace {

// Plot area inside a 760 x 480 canvas; the legend sits right of it.
constexpr double kWidth = 760;
constexpr double kHeight = 480;
constexpr double kLeft = 70;
constexpr double kRight = 590;
constexpr double kTop = 60;
constexpr double kBottom = 420;

struct Factor {
  const char* name;
  float Efficiency::*field;
  const char* colour;
  const char* dash;
};

const Factor kFactors[] = {
    {"aperture", &Efficiency::aperture, "#000000", ""},
    {"spillover", &Efficiency::spillover, "#1f77b4", ""},
    {"illumination", &Efficiency::illumination, "#2ca02c", "6 3"},
    {"phase", &Efficiency::phase, "#d62728", "2 3"},
    {"polarisation", &Efficiency::polarisation, "#9467bd", "8 3 2 3"},
};

// The rows plotted, by x: in a scan the best candidate of each taper, else
// every row with a number.
std::vector<std::pair<double, std::size_t>> plotted(const DishReport& r) {
  std::map<double, std::size_t> best;
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    const DishRow& row = r.rows[i];
    if (!row.result.efficiency || !row.candidate) continue;
    const double x = r.taper_scan ? static_cast<double>(row.taper_db.value_or(0)) : row.s;
    const auto it = best.find(x);
    if (it == best.end() ||
        row.result.efficiency->aperture > r.rows[it->second].result.efficiency->aperture) {
      best[x] = i;
    }
  }
  return {best.begin(), best.end()};
}

}  // namespace

std::string dish_svg(const DishReport& r) {
  const std::vector<std::pair<double, std::size_t>> points = plotted(r);
  double low = points.empty() ? 0 : points.front().first;
  double high = points.empty() ? 1 : points.back().first;
  if (!(high > low)) {
    low -= r.taper_scan ? 1 : 0.05;
    high += r.taper_scan ? 1 : 0.05;
  }
  const double tick = r.taper_scan ? (high - low > 10 ? 2 : 1) : (high - low > 0.5 ? 0.1 : 0.05);
  // S values are floats: 0.3f lies just above 0.3, not a tick beyond.
  low = std::floor(low / tick + 1e-4) * tick;
  high = std::ceil(high / tick - 1e-4) * tick;
  auto x_of = [&](double x) { return kLeft + (x - low) / (high - low) * (kRight - kLeft); };
  auto y_of = [&](double y) { return kBottom - y * (kBottom - kTop); };

  std::string out = svg_start(kWidth, kHeight);
  const std::string title = "Efficiency in the dish: " + std::string(kind_name(r.geometry.kind)) +
                            ", F/D " + shortest_text(r.reflector.f_over_d) + ", edge angle " +
                            dish_fixed(r.geometry.edge_deg, 2) + " deg";
  out += text_element(kWidth / 2, 30, title, 16, "middle", "bold");
  out += "<g stroke=\"#dddddd\" stroke-width=\"1\">\n";
  for (int i = 0; i <= 10; ++i) out += line_element(kLeft, y_of(i / 10.0), kRight, y_of(i / 10.0));
  const int ticks = static_cast<int>(std::lround((high - low) / tick));
  for (int i = 0; i <= ticks; ++i) {
    const double x = x_of(low + i * tick);
    out += line_element(x, kTop, x, kBottom);
  }
  out += "</g>\n<g stroke=\"#000000\" stroke-width=\"1\">\n";
  out += line_element(kLeft, kBottom, kRight, kBottom);
  out += line_element(kLeft, kTop, kLeft, kBottom);
  out += "</g>\n";
  for (int i = 0; i <= 10; ++i) {
    out += text_element(kLeft - 8, y_of(i / 10.0) + 4, dish_fixed(i / 10.0, 1), 12, "end", "");
  }
  for (int i = 0; i <= ticks; ++i) {
    const double x = low + i * tick;
    out += text_element(x_of(x), kBottom + 18, r.taper_scan ? num(x) : dish_fixed(x, 2), 12,
                        "middle", "");
  }
  out += text_element((kLeft + kRight) / 2, kBottom + 44,
                      r.taper_scan ? "design edge taper, dB (best horn of each taper)"
                                   : "S of the first design plane",
                      13, "middle", "");
  out += text_element(kLeft, kTop - 12, "efficiency", 13, "middle", "");
  for (const Factor& f : kFactors) {
    std::string path;
    for (const auto& [x, i] : points) {
      const float v = (*r.rows[i].result.efficiency).*f.field;
      path += (path.empty() ? "M" : " L") + num(x_of(x)) + " " + num(y_of(std::clamp(v, 0.f, 1.f)));
    }
    if (path.empty()) continue;
    out += "<path d=\"" + path + "\" fill=\"none\" stroke=\"" + f.colour + "\" stroke-width=\"2\"" +
           (*f.dash ? std::string(" stroke-dasharray=\"") + f.dash + "\"" : std::string()) + "/>\n";
  }
  for (std::size_t k = 0; k < std::size(kFactors); ++k) {
    const Factor& f = kFactors[k];
    const double y = kTop + 10 + 22 * static_cast<double>(k);
    out += "<line x1=\"" + num(kRight + 20) + "\" y1=\"" + num(y) + "\" x2=\"" + num(kRight + 50) +
           "\" y2=\"" + num(y) + "\" stroke=\"" + f.colour + "\" stroke-width=\"2\"" +
           (*f.dash ? std::string(" stroke-dasharray=\"") + f.dash + "\"" : std::string()) + "/>\n";
    out += text_element(kRight + 56, y + 4, f.name, 12, "start", "");
  }
  for (const auto& [x, i] : points) {
    if (r.chosen != i) continue;
    const double cx = x_of(x);
    const double cy = y_of(std::clamp(r.rows[i].result.efficiency->aperture, 0.f, 1.f));
    out += "<circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) +
           "\" r=\"6\" fill=\"none\" stroke=\"#000000\" stroke-width=\"2\"/>\n";
    const char* anchor = cx < kLeft + 80 ? "start" : cx > kRight - 80 ? "end" : "middle";
    out += text_element(cx, cy - 12,
                        "chosen, e_ap " + dish_fixed(r.rows[i].result.efficiency->aperture, 3), 12,
                        anchor, "bold");
  }
  if (points.empty()) {
    out += text_element((kLeft + kRight) / 2, (kTop + kBottom) / 2,
                        "no horn to choose has an efficiency", 14, "middle", "");
  }
  return out + "</svg>\n";
}

}  // namespace zolv
