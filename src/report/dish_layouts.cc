/*
 * Turns a finished dish report into a text table, CSV, JSON and an SVG chart, and does the same
 * for the chosen horn over a band. The column list kColumns feeds the table, the CSV and the
 * band's table and CSV, so a figure has one heading, one precision and one way of being read.
 * Reasons against a feed pass through reason_code, reason_short and reason_text, and may_choose
 * decides from them which rows count as candidates. chosen_model_args guards what is said of the
 * chosen feed: when it returns an empty list, the block and the commands are left out. The
 * functions only read the report and share no changing state, so they can be called in any order.
 */
#include "report/dish_layouts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>
#include <vector>

#include "base/text.h"
#include "base/shortest_text.h"
#include "picture/line_chart.h"
#include "picture/svg_text.h"
#include "report/band_layouts.h"
#include "report/design_notes.h"

namespace zolv {
namespace {

using Json = nlohmann::ordered_json;

// The sign goes only when the text holds nothing but '-', '0' and '.': -0.004 at two decimals
// gives "0.00", while -0.01 keeps its sign because of the 1.
std::string dish_fixed(double v, int decimals) {
  std::string text = decimals_text(v, decimals);
  // No "-0.00" for a value that rounds to zero.
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
    return text.substr(1);
  }
  return text;
}

// A missing, infinite or NaN value prints as "-". The inner call takes the double overload,
// because promoting a float beats converting it to an optional, so this does not call itself.
std::string dish_fixed(const std::optional<float>& v, int decimals) {
  return v && std::isfinite(*v) ? dish_fixed(*v, decimals) : "-";
}

// "e_ap" in a width of 9 gets five blanks in front. Text of nine characters or more still gets one
// blank, so neighbouring cells never run together, though the line grows.
std::string dish_pad(const std::string& s, std::size_t width) {
  return s.size() >= width ? " " + s : std::string(width - s.size(), ' ') + s;
}

// A fraction of 1 gives 0 dB and 0.5 about -3.01. Zero gives minus infinity and a negative
// fraction NaN, and both come back as no value.
std::optional<float> db(float fraction) {
  const double v = 10 * std::log10(static_cast<double>(fraction));
  if (!std::isfinite(v)) return std::nullopt;
  return static_cast<float>(v);
}

// The prime-focus case leaves the switch for the final return, so a value outside the enumerators
// gets a name too. With no default label, a compiler can warn when a new kind is not handled.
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

// The line with kind and size must stay first: dish_band_svg takes only the front line for its
// title.
std::vector<std::string> dish_lines(const DishReport& r) {
  const DishGeometry& g = r.geometry;
  std::vector<std::string> lines;
  std::string head = std::string(kind_name(g.kind)) + ", F/D " +
                     shortest_text(r.reflector.f_over_d) + ", D " +
                     shortest_text(r.reflector.diameter_cm) + " cm";
  // The reflector's own figures are printed in shortest form, so they read as entered. The
  // geometry's figures are rounded to fixed decimals.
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
    // The words "(a tenth of D)" appear only when no subreflector diameter was given. The size
    // printed is the geometry's in both cases.
    lines.push_back("subreflector " + dish_fixed(g.sub_diameter_cm, 2) + " cm across" +
                    (r.reflector.sub_diameter_cm ? "" : " (a tenth of D)") + ", eccentricity " +
                    dish_fixed(g.eccentricity, 4) + ", foci " + dish_fixed(g.foci_cm, 2) +
                    " cm apart, its vertex " + dish_fixed(g.sub_vertex_cm, 2) +
                    " cm from the main focus; the feed's phase centre " +
                    dish_fixed(g.feed_from_vertex_cm, 2) + " cm in front of the main vertex");
  }
  lines.push_back("focal length " + dish_fixed(g.focal_cm, 2) + " cm, depth " +
                  dish_fixed(g.depth_cm, 2) + " cm");
  // One field, g.edge_deg, under the name that suits the kind of dish. An equivalent F/D below
  // 1000 is printed with three decimals; from 1000 on, the shortest text is used instead.
  lines.push_back(std::string(g.kind == ReflectorKind::kCassegrain ? "subreflector edge angle "
                              : g.kind == ReflectorKind::kOffset   ? "feed half-angle "
                                                                   : "edge angle ") +
                  dish_fixed(g.edge_deg, 2) + " deg, space loss at the rim " +
                  dish_fixed(g.space_loss_db, 2) + " dB, equivalent F/D " +
                  (g.equivalent_f_over_d < 1000 ? dish_fixed(g.equivalent_f_over_d, 3)
                                                : shortest_text(g.equivalent_f_over_d)));
  lines.push_back("feed: " + r.feed);
  return lines;
}

// The columns of a row, for the table and the CSV alike.
struct Column {
  // table_head is for reading only, but csv_head is also the key by which band_columns finds a
  // column, so renaming one means changing its list too.
  const char* table_head;
  const char* csv_head;
  int decimals;
  // A plain function pointer, so the lambdas in kColumns cannot capture anything. No value becomes
  // "-" in a table and an empty cell in a CSV.
  std::optional<float> (*value)(const DishRow&);
  // Whether the table shows it for this dish (the CSV has every column).
  bool (*shown)(const DishReport&) = nullptr;
};

bool is_offset(const DishReport& r) { return r.geometry.kind == ReflectorKind::kOffset; }
// With is_offset this splits the rim columns: a table shows either the H and E rims with blockage,
// or the upper and lower rims with the cross-polar peak.
bool not_offset(const DishReport& r) { return !is_offset(r); }
bool has_receiver(const DishReport& r) { return r.noise.t_receiver_k.has_value(); }

// A column without a test of its own is shown for any dish. The two CSV writers do not ask this,
// so their headers do not change with the dish.
bool shown(const Column& c, const DishReport& r) { return !c.shown || c.shown(r); }

// The pointer to member picks the factor, so one test for a missing efficiency serves all five
// columns.
std::optional<float> eff(const DishRow& row, float Efficiency::*f) {
  if (!row.result.efficiency) return std::nullopt;
  return (*row.result.efficiency).*f;
}

std::optional<float> side(const std::optional<PlaneValues>& v) {
  if (!v) return std::nullopt;
  return v->side;
}

// The order here is the order of the columns in the table and in dish_csv, so moving an entry
// changes the CSV for its readers. Each csv_head must be unique, because band_columns takes every
// match.
const Column kColumns[] = {
    {"taper dB", "taper_db", 1, [](const DishRow& r) { return r.taper_db; }},
    {"S", "s", 3,
     [](const DishRow& r) { return r.design ? std::optional<float>(r.s) : std::nullopt; }},
    {"A cm", "a_cm", 3, [](const DishRow& r) { return side(r.h); }},
    {"B cm", "b_cm", 3, [](const DishRow& r) { return side(r.e); }},
    {"G dBi", "gain_dbi", 2,
     [](const DishRow& r) {
       // The gain lives inside the design, so the design is tested before it is read.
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
       // The aperture efficiency again in decibels: 0.75 shows as -1.25.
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

// A row no reason rules out but a better feed.
bool may_choose(const DishRow& row) {
  // all_of is true for an empty list, so a row without reasons passes. A single reason other than
  // kLower is enough to fail it, wherever it stands in the list.
  return std::all_of(row.reasons.begin(), row.reasons.end(),
                     [](const SetAsideReason& x) { return x.why == SetAside::kLower; });
}

// A comma goes in front of an item once there is text before it: "a" and "b" give "a,b", and an
// empty list gives an empty string.
std::string joined(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& i : items) out += (out.empty() ? "" : ",") + i;
  return out;
}

// The flag codes of a row that start with `prefix`.
std::string codes_of(const DishRow& row, const std::string& prefix) {
  // rfind with position 0 can match only at the start, so it works as a starts-with test. A row
  // without flags gives an empty string.
  std::vector<std::string> out;
  if (row.flags) {
    for (const std::string& c : flag_codes(*row.flags)) {
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    }
  }
  return joined(out);
}

// The CSV and the JSON both print these codes, so programs may match on them: treat them as fixed,
// and change the wording in reason_short or reason_text instead.
const char* reason_code(SetAside why) {
  switch (why) {
    case SetAside::kNoDesign:
      return "no_design";
    case SetAside::kBeyondTables:
      return "beyond_tables";
    case SetAside::kNotHorn:
      return "not_a_horn";
    case SetAside::kTaperMissed:
      return "taper_missed";
    case SetAside::kSplitBeam:
      return "split_beam";
    case SetAside::kWiderThanDish:
      return "wider_than_dish";
    case SetAside::kNoNumber:
      return "no_number";
    case SetAside::kLower:
      break;
  }
  return "lower_e_ap";
}

// The table's short word for a reason.
std::string reason_short(const DishRow& row, const SetAsideReason& x) {
  // Kept short because it stands at the end of a table line. Cases that need more room have their
  // longer form in reason_text.
  switch (x.why) {
    case SetAside::kNoDesign:
      return "no design";
    case SetAside::kBeyondTables:
      return "beyond the tables' reach";
    case SetAside::kNotHorn:
      return "not a horn: " + joined(verdict_codes(row.verdict));
    case SetAside::kTaperMissed:
      // A figure of 1.234 reads "taper missed by 1.23 dB". Without a figure the words stand alone.
      return x.figure ? "taper missed by " + dish_fixed(*x.figure, 2) + " dB" : "taper missed";
    case SetAside::kSplitBeam:
      return "a flag: " + codes_of(row, "split_beam");
    case SetAside::kWiderThanDish:
      return "wider than the dish";
    case SetAside::kNoNumber:
      return "no number";
    case SetAside::kLower:
      break;
  }
  // The figure is how far this feed falls short: 0.012 reads "e_ap 0.012 lower". A missing figure
  // prints as "-".
  return "e_ap " + dish_fixed(x.figure, 3) + " lower";
}

// The JSON's sentence for a reason: the short word with what lies behind it.
std::string reason_text(const DishRow& row, const SetAsideReason& x) {
  // Only reasons with more to tell are handled here. The rest break out to reason_short, so the
  // two texts cannot drift apart for them.
  switch (x.why) {
    case SetAside::kNoDesign:
      return row.unsolved;
    case SetAside::kBeyondTables: {
      const std::string codes = joined({codes_of(row, "u_beyond"), codes_of(row, "s_beyond")});
      // A row with a design is explained by its flag codes. A row without one has only the text in
      // row.unsolved to explain it.
      return row.design ? "beyond the tables' reach: " + codes : row.unsolved;
    }
    case SetAside::kNotHorn:
      return "not a horn: " + verdict_text(row.verdict);
    case SetAside::kWiderThanDish:
      return "its larger side, " + dish_fixed(x.figure, 2) +
             " cm, is not below the dish's diameter";
    case SetAside::kNoNumber:
      return "no number: " + row.result.why_none;
    case SetAside::kTaperMissed:
    case SetAside::kSplitBeam:
    case SetAside::kLower:
      break;
  }
  return reason_short(row, x);
}

// The rows the table lists: in a compact scan the chosen one and the best of
// each taper (one that may be chosen, else one with a number, the highest
// e_ap), in their order.
std::vector<std::size_t> listed_rows(const DishReport& r, DishRows which) {
  // The result holds indices into r.rows in rising order. Outside a taper scan there is nothing to
  // group by, so all rows are listed whatever `which` says.
  std::vector<std::size_t> out;
  if (which == DishRows::kAll || !r.taper_scan) {
    for (std::size_t i = 0; i < r.rows.size(); ++i) out.push_back(i);
    return out;
  }
  // Pairs compare by their first member, then by the second: a candidate at 0.40 outranks a
  // ruled-out row at 0.70. The -1 puts a row without a number below any real efficiency.
  auto rank = [&](std::size_t i) {
    const DishRow& row = r.rows[i];
    const float e = row.result.efficiency ? row.result.efficiency->aperture : -1.0f;
    return std::pair{may_choose(row) ? 1 : 0, e};
  };
  // Keyed by the exact float, so rows fall into one group only when their tapers are equal to the
  // last bit. Rows without a taper share the key 0.
  std::map<float, std::size_t> best;
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    const float t = r.rows[i].taper_db.value_or(0);
    const auto it = best.find(t);
    // The strict comparison keeps the earlier row when two rank the same.
    if (it == best.end() || rank(i) > rank(it->second)) best[t] = i;
  }
  // A second pass over the rows restores their own order, which the map does not hold. The chosen
  // row is listed even if it is not the best of its taper, and one condition for both cases keeps
  // it from appearing twice.
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    const auto it = best.find(r.rows[i].taper_db.value_or(0));
    if (r.chosen == i || (it != best.end() && it->second == i)) out.push_back(i);
  }
  return out;
}

// JSON has no form for NaN or infinity, so those become null just as a missing value does.
Json real(const std::optional<float>& v) {
  return v && std::isfinite(*v) ? Json(shortest_double(*v)) : Json(nullptr);
}

// Text without a comma, quote or newline passes unchanged. Otherwise it is wrapped in quotes and
// each inner quote doubled, so 5" x becomes "5"" x".
std::string csv_cell(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace

namespace {

// Arguments are joined by single blanks just as they are, so each must already be one word to a
// shell. For a gain run the start looks like "zolv model --gain 20 --freq 10".
std::string command_line(const char* command, const std::vector<std::string>& args,
                         const char* tail) {
  std::string out = std::string("zolv ") + command;
  for (const std::string& a : args) out += " " + a;
  return out + " " + tail;
}

// The output options are kept out of chosen_model_args so that one argument list serves both the
// model and the drawing command.
constexpr const char* kModelTail = "-o feed.stl";
constexpr const char* kDrawingTail = "--units mm -o feed.pdf";

// Where the chosen feed's aperture sits, for the reader.
std::string place_text(const DishReport& r, float distance) {
  const DishGeometry& g = r.geometry;
  // The focal length is F/D times D: 0.4 and 100 cm give 40 cm. The cast makes the product a
  // double before any rounding to float.
  const double f = static_cast<double>(r.reflector.f_over_d) * r.reflector.diameter_cm;
  const std::string from_focus = dish_fixed(distance, 2) + " cm from the focal point";
  switch (g.kind) {
    case ReflectorKind::kOffset: {
      // The distance runs along the feed's tilted axis, so it is split into a part along the
      // paraboloid's axis and a part across it. With f 60 cm, distance 2 cm and tilt 30 deg, the
      // aperture is 60 - 1.73 = 58.27 cm above the vertex and 1.00 cm off the axis.
      const double tilt = g.tilt_deg * std::numbers::pi / 180;
      return from_focus + " along its axis, tilted " + dish_fixed(g.tilt_deg, 2) +
             " deg towards the dish; " + dish_fixed(f - distance * std::cos(tilt), 2) +
             " cm above the parent paraboloid's vertex and " +
             dish_fixed(distance * std::sin(tilt), 2) + " cm off its axis";
    }
    case ReflectorKind::kCassegrain:
      // The distance belongs to the equivalent paraboloid, so no distance from the main dish's
      // vertex is worked out from it here.
      return from_focus + " of the equivalent paraboloid, towards the subreflector";
    case ReflectorKind::kPrimeFocus:
      break;
  }
  // A positive distance moves the aperture from the focus towards the dish, so it is subtracted: f
  // 40 cm and distance 1.5 cm leave 38.50 cm to the vertex.
  return from_focus + " towards the dish, " + dish_fixed(f - distance, 2) +
         " cm from the vertex (focal length " + dish_fixed(f, 2) + " cm)";
}

// The trust warnings of the chosen horn's design.
std::vector<std::string> chosen_warnings(const DishReport& r) {
  // The tests come in the order of use: a chosen row, then its flags, then a run index inside
  // r.runs. If one fails the list is empty, which a caller cannot tell from a design without
  // warnings.
  if (!r.chosen) return {};
  const DishRow& row = r.rows[*r.chosen];
  if (!row.flags || row.run >= r.runs.size()) return {};
  return flag_warnings(r.runs[row.run], {{row.s, *row.flags}});
}

// Returns nothing unless chosen_model_args has a command to give. That check also covers the
// design and both planes, which are dereferenced below without another test.
std::vector<std::string> chosen_block(const DishReport& r) {
  const std::vector<std::string> args = chosen_model_args(r);
  if (args.empty()) return {};
  const DishRow& row = r.rows[*r.chosen];
  std::vector<std::string> out;
  out.push_back("The chosen feed" +
                (row.taper_db ? ", " + shortest_text(*row.taper_db) + " dB taper" : std::string()) +
                ", S " + dish_fixed(row.s, 3) + ":");
  out.push_back("  aperture A " + dish_fixed(row.h->side, 3) + " x B " +
                dish_fixed(row.e->side, 3) + " cm; axial length " +
                dish_fixed(row.axial_length, 3) + " cm from the guide; slant lengths H " +
                dish_fixed(row.h->slant, 3) + ", E " + dish_fixed(row.e->slant, 3) +
                " cm; flare half-angles H " + dish_fixed(row.h->alpha, 2) + ", E " +
                dish_fixed(row.e->alpha, 2) + " deg; gain " + dish_fixed(row.design->horn.g, 2) +
                " dBi");
  // Without a feed distance there is no place to describe, so this line is dropped and the rest of
  // the block stays.
  if (row.result.feed_distance_cm) {
    out.push_back("  its aperture " + place_text(r, *row.result.feed_distance_cm));
  }
  const std::vector<std::string> warnings = chosen_warnings(r);
  if (warnings.empty()) out.push_back("  its design has no warning");
  for (const std::string& w : warnings) out.push_back("  warning: " + w);
  out.push_back("  make it:");
  out.push_back("    " + command_line("model", args, kModelTail));
  out.push_back("    " + command_line("drawing", args, kDrawingTail));
  return out;
}

}  // namespace

std::vector<std::string> chosen_model_args(const DishReport& r) {
  // Rebuilds the command line that makes the chosen horn. An empty list means nothing is chosen or
  // the row lacks a design, a plane or a valid run, and callers use that as their test for a
  // complete chosen feed.
  if (!r.chosen) return {};
  const DishRow& row = r.rows[*r.chosen];
  if (!row.design || !row.h || !row.e || row.run >= r.runs.size()) return {};
  const HornRun& run = r.runs[row.run];
  std::vector<std::string> a;
  // A run made for a gain is repeated from the gain alone. Any other run is given by its taper and
  // the two plane angles.
  if (run.gain_dbi) {
    a = {"--gain", shortest_text(*run.gain_dbi)};
  } else {
    a = {"--taper",   shortest_text(run.in.et), "--h-angle", shortest_text(run.in.thd),
         "--e-angle", shortest_text(run.in.ted)};
  }
  a.insert(a.end(), {"--freq", shortest_text(run.in.f)});
  // A label starting with "typed" is not a guide's name, so the two sides are passed instead, as
  // one argument joined by a comma: 2.286 and 1.016 become "2.286,1.016".
  if (run.guide_label.rfind("typed", 0) == 0) {
    a.insert(a.end(), {"--guide-size", shortest_text(run.in.a) + "," + shortest_text(run.in.b)});
  } else {
    a.insert(a.end(), {"--guide", run.guide_label});
  }
  // S is taken from the row, since the run's inputs printed above do not include it. A gain
  // command goes without it.
  if (!run.gain_dbi) a.insert(a.end(), {"--s", shortest_text(row.s)});
  if (r.plan == DesignPlan::kExact) a.emplace_back("--exact");
  a.emplace_back("--flange");
  return a;
}

std::string dish_table(const DishReport& r, DishRows which) {
  std::string out;
  for (const std::string& line : dish_lines(r)) out += line + "\n";
  // The single blank after the newline stands above the column for the "*" mark, so the headings
  // start where the rows' figures start.
  out += "\n ";
  for (const Column& c : kColumns) {
    if (shown(c, r)) out += dish_pad(c.table_head, 9);
  }
  out += "  why not chosen\n";
  const std::vector<std::size_t> listed = listed_rows(r, which);
  // Gathers the reasons actually printed, so that the legend explains only words the reader can
  // see. Repeats do no harm, as only presence is asked for later.
  std::vector<SetAside> used;
  for (std::size_t i : listed) {
    const DishRow& row = r.rows[i];
    out += r.chosen == i ? "*" : " ";
    for (const Column& c : kColumns) {
      if (shown(c, r)) out += dish_pad(dish_fixed(c.value(row), c.decimals), 9);
    }
    // Only the first reason fits in the table, so the order of row.reasons decides what the reader
    // sees. The CSV and JSON give all of them.
    if (!row.reasons.empty()) {
      out += "  " + reason_short(row, row.reasons.front());
      used.push_back(row.reasons.front().why);
    }
    out += "\n";
  }
  out += "\n";
  // True only when the compact list left rows out, so the hint about --all does not appear above a
  // complete list.
  if (listed.size() < r.rows.size()) {
    out += "the chosen feed and the best horn of each taper: " + std::to_string(listed.size()) +
           " of " + std::to_string(r.rows.size()) + " designs (--all lists them all)\n";
  }
  if (!r.skipped_tapers.empty()) {
    std::string tapers;
    for (float t : r.skipped_tapers) tapers += (tapers.empty() ? "" : ", ") + shortest_text(t);
    out += "tapers " + tapers + " dB skipped: edge angle " + dish_fixed(r.geometry.edge_deg, 2) +
           " deg is beyond the angle at which a pyramidal horn from the tables gives so small a "
           "taper\n";
  }
  out += r.chosen ? "* the chosen feed: the highest aperture efficiency among the feeds no "
                    "reason rules out\n"
                  : "no feed chosen: every feed has a reason against it\n";
  const auto said = [&](SetAside why) {
    return std::find(used.begin(), used.end(), why) != used.end();
  };
  // The legend keeps this order whatever the order of the rows. A new SetAside value needs an
  // entry here as well as in the three reason functions, or its words go unexplained.
  const std::pair<SetAside, const char*> legend[] = {
      {SetAside::kNoDesign, "no design: the plan finds no aperture for the taper"},
      {SetAside::kBeyondTables,
       "beyond the tables' reach: its aperture (u) or S lies past the pattern tables"},
      {SetAside::kNotHorn, "not a horn: its numbers are no horn (the codes say which)"},
      {SetAside::kTaperMissed, "taper missed: its own analysis misses the taper at the edge"},
      {SetAside::kSplitBeam, "a flag: split_beam: its peak lies off the axis"},
      {SetAside::kWiderThanDish, "wider than the dish: a side not below the dish's diameter"},
      {SetAside::kNoNumber, "no number: no efficiency in this dish (the JSON says why)"},
      {SetAside::kLower, "e_ap lower: a feed to choose, below the chosen one"},
  };
  for (const auto& [why, text] : legend) {
    if (said(why)) out += "  " + std::string(text) + "\n";
  }
  out +=
      "S: of the first design plane; A, B: the H- and E-plane sides. feed: the aperture's\n"
      "distance from the focal point towards the dish at the highest e_ap (the efficiencies\n"
      "are there); PC: the distances the phase centres imply; mean: the loss with the feed\n"
      "at their mean; rim: the illumination of the rim, feed level less space loss.\n";
  // The same split as the is_offset and not_offset columns, so the notes describe the columns that
  // are shown.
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
  // The same test as has_receiver, so this note appears exactly when the G/T column does.
  if (r.noise.t_receiver_k) {
    out += "G/T: dish dBi over T_sp plus the receiver's " + dish_fixed(*r.noise.t_receiver_k, 0) +
           " K.\n";
  }
  // The block is fetched before the blank line is written, so a report without a chosen feed does
  // not end in an empty line for it.
  const std::vector<std::string> block = chosen_block(r);
  if (!block.empty()) out += "\n";
  for (const std::string& line : block) out += line + "\n";
  return out;
}

// Writes all rows and all columns, including those the table hides. Header and rows run over the
// same list, so their cell counts agree; each cell ends in a comma because three fixed columns
// follow.
std::string dish_csv(const DishReport& r) {
  std::string out;
  for (const Column& c : kColumns) out += std::string(c.csv_head) + ",";
  out += "candidate,chosen,reasons\n";
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    const DishRow& row = r.rows[i];
    for (const Column& c : kColumns) {
      const std::optional<float> v = c.value(row);
      // An empty cell rather than "-" keeps the column numeric for a program that reads it.
      out += (v && std::isfinite(*v) ? shortest_text(*v) : std::string()) + ",";
    }
    std::vector<std::string> codes;
    for (const SetAsideReason& x : row.reasons) codes.emplace_back(reason_code(x.why));
    std::string reasons;
    // A semicolon parts the codes because the comma already parts the cells:
    // "taper_missed;split_beam" stays one cell and needs no quotes.
    for (const std::string& c : codes) reasons += (reasons.empty() ? "" : ";") + c;
    out += std::string(may_choose(row) ? "true" : "false") + "," +
           (r.chosen == i ? "true" : "false") + "," + csv_cell(reasons) + "\n";
  }
  return out;
}

namespace {

// The dish's geometry, as every JSON of the dish gives it.
Json dish_object(const DishReport& r) {
  const DishGeometry& g = r.geometry;
  // ordered_json keeps keys in the order they are first set, so the order of these statements is
  // the order in the output.
  Json dish;
  dish["kind"] = g.kind == ReflectorKind::kOffset       ? "offset"
                 : g.kind == ReflectorKind::kCassegrain ? "cassegrain"
                                                        : "prime_focus";
  dish["f_over_d"] = real(r.reflector.f_over_d);
  dish["diameter_cm"] = real(r.reflector.diameter_cm);
  // These two keys are absent, not null, when the reflector has no such figure.
  if (r.reflector.offset_height_cm) dish["offset_height_cm"] = real(r.reflector.offset_height_cm);
  if (r.reflector.magnification) dish["magnification"] = real(r.reflector.magnification);
  // An offset dish's parent paraboloid is not the cone the feed fills.
  dish[g.kind == ReflectorKind::kOffset ? "parent_subtended_deg" : "subtended_deg"] =
      real(g.subtended_deg);
  dish["feed_half_angle_deg"] = real(g.edge_deg);
  dish["focal_length_cm"] = real(g.focal_cm);
  dish["depth_cm"] = real(g.depth_cm);
  if (g.kind == ReflectorKind::kCassegrain) {
    // The diameter is the one used in the geometry. "diameter_given" says whether it came from the
    // reflector's own input.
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
  return dish;
}

// A feed's figures in the dish, as the JSON gives them.
void put_result(const DishResult& res, const DishGeometry& g, Json* out) {
  // Writes into the object the caller already started, so keys set before the call stay in front.
  // `out` must not be null.
  Json& d = *out;
  if (res.efficiency) {
    const Efficiency& e = *res.efficiency;
    d["efficiency"] = {{"aperture", real(e.aperture)},
                       {"spillover", real(e.spillover)},
                       {"illumination", real(e.illumination)},
                       {"phase", real(e.phase)},
                       {"polarisation", real(e.polarisation)}};
    // A fraction of zero is 0 in "efficiency" but null here, since db finds no finite value for
    // it.
    d["efficiency_db"] = {{"aperture", real(db(e.aperture))},
                          {"spillover", real(db(e.spillover))},
                          {"illumination", real(db(e.illumination))},
                          {"phase", real(db(e.phase))},
                          {"polarisation", real(db(e.polarisation))}};
  } else {
    // The null marks a result without numbers, and the reason takes the place of the decibel
    // block. The figures below are still written, null where missing.
    d["efficiency"] = nullptr;
    d["no_number_reason"] = res.why_none;
  }
  d["dish_directivity_dbi"] = real(res.directivity_dbi);
  d["feed_distance_cm"] = real(res.feed_distance_cm);
  d["phase_centre_distance_cm"] = {{"h", real(res.centre_h_cm)}, {"e", real(res.centre_e_cm)}};
  d["mean_phase_centre_loss_db"] = real(res.mean_centre_loss_db);
  // Tested on the dish and not on the result, so a result without numbers still gets the keys that
  // belong to its kind.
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
}

}  // namespace

// Gathers the dish, the inputs, one object per design and, when there is one, the chosen feed with
// its commands. All rows are included; the table's compact selection does not apply here.
std::string dish_json(const DishReport& r) {
  const DishGeometry& g = r.geometry;
  Json j;
  j["dish"] = dish_object(r);
  j["edge_angle_deg"] = real(g.edge_deg);
  j["noise"] = {{"t_ground_k", real(r.noise.t_ground_k)},
                {"t_receiver_k", real(r.noise.t_receiver_k)}};
  j["feed"] = r.feed;
  // The plan is named only when horns were designed. A plan that is neither exact nor by modified
  // angle reads "gain".
  if (!r.runs.empty()) {
    j["plan"] = r.plan == DesignPlan::kExact           ? "exact"
                : r.plan == DesignPlan::kModifiedAngle ? "series"
                                                       : "gain";
  }
  j["freq_ghz"] = real(r.freq_ghz);
  j["chosen"] = r.chosen ? Json(*r.chosen) : Json(nullptr);
  Json rows = Json::array();
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    const DishRow& row = r.rows[i];
    const DishResult& res = row.result;
    Json d;
    d["taper_db"] = real(row.taper_db);
    d["s"] = row.design ? real(row.s) : Json(nullptr);
    // An empty optional equals no index, so without a chosen feed each row gets false.
    d["chosen"] = r.chosen == i;
    d["candidate"] = may_choose(row);
    Json reasons = Json::array();
    for (const SetAsideReason& x : row.reasons) {
      Json reason = {{"code", reason_code(x.why)}, {"text", reason_text(row, x)}};
      if (x.figure) reason["figure"] = real(x.figure);
      reasons.push_back(reason);
    }
    d["reasons"] = reasons;
    // Each plane is copied into a pair with its key, so one body writes "h" and "e" alike. Reading
    // the gain afterwards needs row.design to be set whenever both planes are.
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
    put_result(res, g, &d);
    rows.push_back(d);
  }
  j["designs"] = rows;
  Json skipped = Json::array();
  for (float t : r.skipped_tapers) skipped.push_back(real(t));
  j["skipped_tapers_db"] = skipped;
  const std::vector<std::string> args = chosen_model_args(r);
  // The commands and the figures of the chosen feed appear together or not at all. The
  // dereferences below are covered by what chosen_model_args has tested.
  if (!args.empty()) {
    const DishRow& row = r.rows[*r.chosen];
    Json feed;
    feed["aperture_cm"] = {{"h", real(row.h->side)}, {"e", real(row.e->side)}};
    feed["axial_length_cm"] = real(row.axial_length);
    feed["slant_cm"] = {{"h", real(row.h->slant)}, {"e", real(row.e->slant)}};
    feed["flag_codes"] = row.flags ? flag_codes(*row.flags) : std::vector<std::string>{};
    feed["warnings"] = chosen_warnings(r);
    feed["model_command"] = command_line("model", args, kModelTail);
    feed["drawing_command"] = command_line("drawing", args, kDrawingTail);
    // The array starts with the subcommand and leaves out the output file, so a program can add
    // its own.
    Json argv = Json::array({"model"});
    for (const std::string& a : args) argv.push_back(a);
    feed["model_args"] = argv;
    j["chosen_feed"] = feed;
  }
  Json warnings = Json::array();
  for (const std::string& w : r.warnings) warnings.push_back(w);
  j["warnings"] = warnings;
  // dump indents by two blanks and throws if a string is not valid UTF-8, so texts such as r.feed
  // have to be.
  return j.dump(2) + "\n";
}

namespace {

// Plot area inside a 760 x 480 canvas; the legend sits right of it.
constexpr double kWidth = 760;
// Together with the edges below this leaves a plot of 520 by 360 units. SVG's y grows downwards,
// so kBottom is the line of efficiency 0 and kTop that of 1.
constexpr double kHeight = 480;
constexpr double kLeft = 70;
constexpr double kRight = 590;
constexpr double kTop = 60;
constexpr double kBottom = 420;

// One efficiency curve: its label, where to read it and how to draw it. An empty dash means a
// solid line; dish_svg uses the pattern itself, dish_band_svg only whether there is one.
struct Factor {
  const char* name;
  float Efficiency::*field;
  const char* colour;
  const char* dash;
};

// This order is also the order of drawing and of the legend, so where curves meet, a later one
// lies on top.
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
  // The map sorts by x, so the curves run from left to right and dish_svg can take the axis range
  // from the first and last points.
  std::map<double, std::size_t> best;
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    const DishRow& row = r.rows[i];
    // Rows without an efficiency or ruled out by a reason are skipped in a scan and outside one
    // alike, so the chart can have fewer points than the report has rows.
    if (!row.result.efficiency || !may_choose(row)) continue;
    const double x = r.taper_scan ? static_cast<double>(row.taper_db.value_or(0)) : row.s;
    // Rows at the same x, a taper in a scan or else an S, compete for one point. The higher
    // aperture efficiency wins and the earlier row keeps a tie.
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
  // A single point gives a range of zero width, by which x_of would divide. It is widened to both
  // sides: a lone 10 dB becomes 9 to 11, a lone S of 0.2 becomes 0.15 to 0.25.
  if (!(high > low)) {
    low -= r.taper_scan ? 1 : 0.05;
    high += r.taper_scan ? 1 : 0.05;
  }
  // Wider ranges get coarser ticks so that the labels keep apart: a scan over 12 dB is ticked
  // every 2 dB, one over 8 dB every 1 dB.
  const double tick = r.taper_scan ? (high - low > 10 ? 2 : 1) : (high - low > 0.5 ? 0.1 : 0.05);
  // S values are floats: 0.3f lies just above 0.3, not a tick beyond.
  low = std::floor(low / tick + 1e-4) * tick;
  // With a tick of 0.05, 0.3f divided by the tick is just above 6 and would round up to 7, ending
  // the axis at 0.35. Taking off 1e-4 first keeps it at 6, so the axis ends at 0.3.
  high = std::ceil(high / tick - 1e-4) * tick;
  // Both read the rounded range, so they must come after it is settled. In y_of, 0 maps to 420,
  // 0.5 to 240 and 1 to 60.
  auto x_of = [&](double x) { return kLeft + (x - low) / (high - low) * (kRight - kLeft); };
  auto y_of = [&](double y) { return kBottom - y * (kBottom - kTop); };

  std::string out = svg_start(kWidth, kHeight);
  const std::string title = "Efficiency in the dish: " + std::string(kind_name(r.geometry.kind)) +
                            ", F/D " + shortest_text(r.reflector.f_over_d) + ", edge angle " +
                            dish_fixed(r.geometry.edge_deg, 2) + " deg";
  out += text_element(kWidth / 2, 30, title, 16, "middle", "bold");
  out += "<g stroke=\"#dddddd\" stroke-width=\"1\">\n";
  for (int i = 0; i <= 10; ++i) out += line_element(kLeft, y_of(i / 10.0), kRight, y_of(i / 10.0));
  // Rounded and not cut off, because the division can come out just below a whole number and the
  // last tick would be lost.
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
    // The 4 added to y lowers the text's baseline so that the label sits level with its grid line.
    out += text_element(kLeft - 8, y_of(i / 10.0) + 4, dish_fixed(i / 10.0, 1), 12, "end", "");
  }
  for (int i = 0; i <= ticks; ++i) {
    const double x = low + i * tick;
    // Scan ticks fall on whole decibels and need no decimals. S ticks can be 0.05 apart and need
    // two.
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
      // The first point opens the path with M and the later ones add L. Clamping keeps a value
      // slightly outside 0 to 1 from being drawn beyond the plot.
      path += (path.empty() ? "M" : " L") + num(x_of(x)) + " " + num(y_of(std::clamp(v, 0.f, 1.f)));
    }
    if (path.empty()) continue;
    out += "<path d=\"" + path + "\" fill=\"none\" stroke=\"" + f.colour + "\" stroke-width=\"2\"" +
           (*f.dash ? std::string(" stroke-dasharray=\"") + f.dash + "\"" : std::string()) + "/>\n";
  }
  for (std::size_t k = 0; k < std::size(kFactors); ++k) {
    const Factor& f = kFactors[k];
    // Legend lines are 22 units apart, from y = 70 for the first factor to 158 for the fifth. They
    // are drawn even when there are no curves.
    const double y = kTop + 10 + 22 * static_cast<double>(k);
    out += "<line x1=\"" + num(kRight + 20) + "\" y1=\"" + num(y) + "\" x2=\"" + num(kRight + 50) +
           "\" y2=\"" + num(y) + "\" stroke=\"" + f.colour + "\" stroke-width=\"2\"" +
           (*f.dash ? std::string(" stroke-dasharray=\"") + f.dash + "\"" : std::string()) + "/>\n";
    out += text_element(kRight + 56, y + 4, f.name, 12, "start", "");
  }
  for (const auto& [x, i] : points) {
    // The ring is drawn only if the chosen row is among the plotted points, since each x keeps
    // just one row.
    if (r.chosen != i) continue;
    const double cx = x_of(x);
    const double cy = y_of(std::clamp(r.rows[i].result.efficiency->aperture, 0.f, 1.f));
    out += "<circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) +
           "\" r=\"6\" fill=\"none\" stroke=\"#000000\" stroke-width=\"2\"/>\n";
    // Within 80 units of a side, centred text could run past the plot: left of 150 it starts at
    // the point, right of 510 it ends there.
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

namespace {

// A band's point as a row, for the columns of a feed's figures.
DishRow band_row(const DishBandPoint& p) {
  // Only the result is filled in, so a column used for a band must read nothing else of the row.
  // That is why band_columns leaves out taper, S, sides and gain.
  DishRow row;
  row.result = p.result;
  return row;
}

// The columns of a feed's figures in the dish, not of its design or place.
std::vector<const Column*> band_columns() {
  // This list, not kColumns, sets the order of the band's columns. A name that matches no csv_head
  // is silently left out.
  static constexpr const char* kHeads[] = {"aperture",
                                           "spillover",
                                           "illumination",
                                           "phase",
                                           "polarisation",
                                           "aperture_db",
                                           "dish_directivity_dbi",
                                           "edge_illumination_h_db",
                                           "edge_illumination_e_db",
                                           "rim_upper_db",
                                           "rim_lower_db",
                                           "cross_polar_peak_db",
                                           "blockage",
                                           "spill_noise_k",
                                           "g_over_t_db_per_k"};
  std::vector<const Column*> out;
  for (const char* head : kHeads) {
    for (const Column& c : kColumns) {
      // The comparison goes through std::string because two char pointers would compare by
      // address. The stored pointer stays valid, since kColumns lives as long as the program.
      if (std::string(c.csv_head) == head) out.push_back(&c);
    }
  }
  return out;
}

// What "as built" means for this horn, in two lines.
std::vector<std::string> band_lines(const DishReport& r, const DishBand& b) {
  // The row must have both planes, which are read without a test. The description of the horn must
  // stay the first line, as dish_band_svg uses that one alone in its title.
  const DishRow& row = r.rows[b.row];
  return {"the chosen horn as built" +
              (row.taper_db ? " (" + shortest_text(*row.taper_db) + " dB taper, S " +
                                  dish_fixed(row.s, 3) + ")"
                            : std::string()) +
              ": A " + dish_fixed(row.h->side, 3) + " x B " + dish_fixed(row.e->side, 3) +
              " cm, axial length " + dish_fixed(row.axial_length, 3) + " cm",
          "at each frequency its aperture field in the same dish, the feed not moved from where " +
              shortest_text(b.design_ghz) + " GHz put it: its aperture " +
              place_text(r, b.feed_distance_cm)};
}

}  // namespace

std::vector<std::string> dish_band_warnings(const DishReport& r, const DishBand& b) {
  // Both indices are used unchecked: b.row must name a row of the report, and that row's run must
  // exist.
  const HornRun& run = r.runs[r.rows[b.row].run];
  std::string below, over;
  for (const DishBandPoint& p : b.points) {
    // A propagating point is bound to `over` as well, but the test below keeps it from being added
    // to either list.
    std::string& list = p.guide == GuideState::kBelowCutoff ? below : over;
    if (p.guide != GuideState::kPropagating)
      list += (list.empty() ? "" : ", ") + shortest_text(p.freq_ghz);
  }
  std::vector<std::string> out;
  // Frequencies with the same trouble share one warning, such as "at 5, 5.5 GHz: ...", so a wide
  // band gives two warnings at most.
  if (!below.empty()) {
    out.push_back("at " + below + " GHz: the guide is below its cut-off " +
                  decimals_text(run.cutoff_ghz, 3) + " GHz: nothing propagates to the horn");
  }
  if (!over.empty()) {
    out.push_back("at " + over + " GHz: the guide carries a second mode from " +
                  decimals_text(run.next_cutoff_ghz, 3) +
                  " GHz: the horn's aperture field no longer holds");
  }
  return out;
}

std::string dish_band_table(const DishReport& r, const DishBand& b) {
  std::string out;
  for (const std::string& line : dish_lines(r)) out += line + "\n";
  for (const std::string& line : band_lines(r, b)) out += line + "\n";
  const std::vector<const Column*> columns = band_columns();
  // The frequency is not in kColumns, so its heading and cells are padded by hand to the same
  // width of 9.
  out += "\n" + dish_pad("GHz", 9);
  for (const Column* c : columns) {
    if (shown(*c, r)) out += dish_pad(c->table_head, 9);
  }
  out += "\n";
  for (const DishBandPoint& p : b.points) {
    const DishRow row = band_row(p);
    out += dish_pad(dish_fixed(p.freq_ghz, 3), 9);
    for (const Column* c : columns) {
      if (shown(*c, r)) out += dish_pad(dish_fixed(c->value(row), c->decimals), 9);
    }
    std::vector<std::string> notes;
    // Compared exactly, so the note appears only if the design frequency itself is one of the
    // points; a near one is not marked.
    if (p.freq_ghz == b.design_ghz) notes.emplace_back("design");
    // An empty text means the guide's state needs no note, and looking at the first character
    // tests for that.
    if (*guide_words(p.guide)) notes.emplace_back(guide_words(p.guide));
    if (!p.result.efficiency) notes.push_back(p.result.why_none);
    if (!notes.empty()) out += "  " + joined(notes);
    out += "\n";
  }
  out +=
      "\nThe columns as in `zolv dish`: the efficiencies, the dish's directivity (with e_bl),\n"
      "the illumination of the rim and the spillover's noise, each at its frequency.\n";
  return out;
}

std::string dish_band_csv(const DishReport& /*r*/, const DishBand& b) {
  // The columns are not filtered by the dish, so the header is the same for each kind and the
  // report is not needed. The feed distance is repeated in each line because it is one value for
  // the whole band.
  const std::vector<const Column*> columns = band_columns();
  std::string out = "freq_ghz,guide,feed_distance_cm,";
  for (const Column* c : columns) out += std::string(c->csv_head) + ",";
  out += "feed_directivity_dbi\n";
  const auto cell = [](const std::optional<float>& v) {
    return v && std::isfinite(*v) ? shortest_text(*v) : std::string();
  };
  for (const DishBandPoint& p : b.points) {
    const DishRow row = band_row(p);
    out += shortest_text(p.freq_ghz) + "," + guide_code(p.guide) + "," +
           shortest_text(b.feed_distance_cm) + ",";
    for (const Column* c : columns) out += cell(c->value(row)) + ",";
    out += cell(p.result.feed_directivity_dbi) + "\n";
  }
  return out;
}

std::string dish_band_json(const DishReport& r, const DishBand& b) {
  // The horn's figures come from b.row and its command from r.chosen, so the two must agree. The
  // row needs both planes.
  const DishRow& row = r.rows[b.row];
  Json j;
  j["dish"] = dish_object(r);
  j["noise"] = {{"t_ground_k", real(r.noise.t_ground_k)},
                {"t_receiver_k", real(r.noise.t_receiver_k)}};
  j["as_built"] =
      "the horn chosen at the design frequency keeps its sides, lengths and flares; at each "
      "frequency its aperture field is put in the same dish with the feed where the design "
      "frequency placed it";
  j["design_freq_ghz"] = real(b.design_ghz);
  Json horn;
  horn["taper_db"] = real(row.taper_db);
  horn["s"] = real(row.s);
  horn["aperture_cm"] = {{"h", real(row.h->side)}, {"e", real(row.e->side)}};
  horn["axial_length_cm"] = real(row.axial_length);
  horn["slant_cm"] = {{"h", real(row.h->slant)}, {"e", real(row.e->slant)}};
  const std::vector<std::string> args = chosen_model_args(r);
  if (!args.empty()) horn["model_command"] = command_line("model", args, kModelTail);
  j["horn"] = horn;
  j["feed_distance_cm"] = real(b.feed_distance_cm);
  Json points = Json::array();
  for (const DishBandPoint& p : b.points) {
    Json d;
    d["freq_ghz"] = real(p.freq_ghz);
    d["wavelength_cm"] = real(p.wl);
    d["guide"] = guide_code(p.guide);
    // The shared writer fills in everything first, then the keys that do not hold at this
    // frequency are removed; the other way round they would come back.
    put_result(p.result, r.geometry, &d);
    // The tables' phase centres are the design frequency's.
    d.erase("phase_centre_distance_cm");
    d.erase("mean_phase_centre_loss_db");
    d.erase("feed_distance_cm");
    points.push_back(d);
  }
  j["points"] = points;
  Json warnings = Json::array();
  // Warnings about the report come first, followed by those that arise only from the band's
  // frequencies.
  for (const std::string& w : r.warnings) warnings.push_back(w);
  for (const std::string& w : dish_band_warnings(r, b)) warnings.push_back(w);
  j["warnings"] = warnings;
  return j.dump(2) + "\n";
}

std::string dish_band_svg(const DishReport& r, const DishBand& b) {
  LineChart chart;
  // The title's lines fit the chart's width: the dish, the horn, its place.
  chart.title = dish_lines(r).front() + "\n" + band_lines(r, b).front() +
                "\nat each frequency in the same dish, the feed held " +
                dish_fixed(b.feed_distance_cm, 2) + " cm from the focal point where " +
                shortest_text(b.design_ghz) + " GHz put it";
  chart.x_label = "Frequency (GHz)";
  // `of` picks one figure from a result. A missing figure becomes NaN at its frequency instead of
  // being skipped, so each series has exactly one entry per point of the band.
  const auto series = [&b](const std::string& label, const std::string& colour, const auto& of) {
    ChartSeries s{label, {}, colour, false};
    for (const DishBandPoint& p : b.points) {
      const std::optional<float> v = of(p.result);
      s.points.emplace_back(p.freq_ghz, v ? *v : std::numeric_limits<double>::quiet_NaN());
    }
    return s;
  };
  ChartPanel factors{"Efficiency", {}, {}};
  for (const Factor& f : kFactors) {
    ChartSeries s = series(f.name, f.colour, [&f](const DishResult& x) {
      return x.efficiency ? std::optional<float>((*x.efficiency).*f.field) : std::nullopt;
    });
    s.dashed = *f.dash != '\0';
    factors.series.push_back(s);
  }
  // Follows the table, where the blockage column is not shown for an offset dish.
  if (!is_offset(r)) {
    factors.series.push_back(
        series("blockage", "#8c564b", [](const DishResult& x) { return x.blockage; }));
  }
  chart.panels.push_back(factors);
  chart.panels.push_back(
      {"Dish directivity (dBi)",
       {series("directivity", "black", [](const DishResult& x) { return x.directivity_dbi; })},
       {}});
  const char* kFirst = "#1f77b4";
  const char* kSecond = "#d62728";
  // The panel keeps its title and colours for either kind, but the two curves are the upper and
  // lower rims of an offset dish and otherwise the H and E planes.
  chart.panels.push_back(
      is_offset(r)
          ? ChartPanel{"Rim illumination (dB)",
                       {series("upper rim", kFirst,
                               [](const DishResult& x) { return x.upper_rim_db; }),
                        series("lower rim", kSecond,
                               [](const DishResult& x) { return x.lower_rim_db; })},
                       {}}
          : ChartPanel{
                "Rim illumination (dB)",
                {series("H plane", kFirst, [](const DishResult& x) { return x.edge_h_db; }),
                 series("E plane", kSecond, [](const DishResult& x) { return x.edge_e_db; })},
                {}});
  chart.mark = ChartMark{b.design_ghz, "design " + shortest_text(b.design_ghz) + " GHz"};
  return line_chart_svg(chart);
}

}  // namespace zolv
