/*
 * Holds the one list of columns from which a dish report's figures are read, and the words that go
 * with them: the lines that describe the dish and the reasons why a feed was set aside. Each
 * column carries its headings, decimals, a function that reads its figure from a row and, for
 * some, a condition on the report. A reader gives an empty optional when the row lacks the figure,
 * which the tables print as a dash. The reasons come in three forms: a code, a short phrase and a
 * sentence, the last falling back on the phrase.
 */
#include "report/dish_columns.h"

#include <algorithm>
#include <cmath>

#include "base/shortest_text.h"
#include "base/text.h"
#include "report/design_notes.h"

namespace zolv {

// Infinities and NaN are treated like a missing value, so a table cell never shows them.
std::string fixed_or_dash(const std::optional<float>& v, int decimals) {
  return v && std::isfinite(*v) ? decimals_text(*v, decimals) : "-";
}

// A text that fills or exceeds the width still gets one leading space, so it cannot run into the
// cell before it. "0.512" at width 9 gets four spaces.
std::string dish_pad(const std::string& s, std::size_t width) {
  return s.size() >= width ? " " + s : std::string(width - s.size(), ' ') + s;
}

// Ten times the decimal logarithm, as for a ratio of powers: 0.5 gives about -3.01 dB and 1 gives
// 0. Zero leads to minus infinity and a negative fraction to NaN, and both return an empty
// optional.
std::optional<float> fraction_db(float fraction) {
  const double v = 10 * std::log10(static_cast<double>(fraction));
  if (!std::isfinite(v)) return std::nullopt;
  return static_cast<float>(v);
}

namespace {

bool not_offset(const DishReport& r) { return !is_offset(r); }
bool has_receiver(const DishReport& r) { return r.noise.t_receiver_k.has_value(); }

// Takes the wanted member as a pointer, so one function serves all the efficiency columns and the
// test for a missing efficiency stands in one place.
std::optional<float> eff(const DishRow& row, float Efficiency::*f) {
  if (!row.result.efficiency) return std::nullopt;
  return (*row.result.efficiency).*f;
}

std::optional<float> side(const std::optional<PlaneValues>& v) {
  if (!v) return std::nullopt;
  return v->side;
}

// The order here is the order of dish_columns(). The second text of an entry is also the key by
// which band_columns() finds it, so renaming one means changing that list too. An entry without a
// last member is shown for every dish. The readers must cope with rows that have no design, no
// sides or no efficiency.
const Column kColumns[] = {
    {"taper dB", "taper_db", 1, [](const DishRow& r) { return r.taper_db; }},
    {"S", "s", 3,
     [](const DishRow& r) { return r.design ? std::optional<float>(r.s) : std::nullopt; }},
    {"A cm", "a_cm", 3, [](const DishRow& r) { return side(r.h); }},
    {"B cm", "b_cm", 3, [](const DishRow& r) { return side(r.e); }},
    {"G dBi", "gain_dbi", 2,
     [](const DishRow& r) {
       // Tests the design before reading its gain, as rows without a solution pass through the
       // same columns.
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
       // The same aperture efficiency as the e_ap column, in decibels: 0.5 there is -3.01 here.
       return r.result.efficiency ? fraction_db(r.result.efficiency->aperture) : std::nullopt;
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

}  // namespace

// A view of the static list, so it stays valid for the whole run and nothing is copied.
std::span<const Column> dish_columns() { return kColumns; }

std::vector<const Column*> band_columns() {
  // Names only columns that read the row's result, because a band's row has nothing else filled
  // in. A column of the design or the horn's sides added here would be empty at every frequency.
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
      // Compares as std::string because comparing two char pointers would compare addresses. A
      // name without a match is left out silently, so a misspelt one shows up only as a missing
      // column. The pointers refer to the static list and stay valid after the return.
      if (std::string(c.csv_head) == head) out.push_back(&c);
    }
  }
  return out;
}

// Without a condition a column is always shown; with one, the whole report decides, so a column is
// present or absent for all rows alike.
bool shown(const Column& c, const DishReport& r) { return !c.shown || c.shown(r); }

bool is_offset(const DishReport& r) { return r.geometry.kind == ReflectorKind::kOffset; }

bool may_choose(const DishRow& row) {
  // Having a lower efficiency than another feed does not bar a row, while any other reason does. A
  // row with no reasons passes too, since all_of is true for an empty list.
  return std::all_of(row.reasons.begin(), row.reasons.end(),
                     [](const SetAsideReason& x) { return x.why == SetAside::kLower; });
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
  // The offset height and the magnification are added when they were given, whatever the kind of
  // reflector.
  if (r.reflector.offset_height_cm) {
    head += ", offset height " + shortest_text(*r.reflector.offset_height_cm) + " cm";
  }
  if (r.reflector.magnification) {
    head += ", magnification " + shortest_text(*r.reflector.magnification);
  }
  lines.push_back(head);
  // The lines from here to the focal length depend on the kind: one more for an offset dish, two
  // for a Cassegrain and none for prime focus.
  if (g.kind == ReflectorKind::kOffset) {
    lines.push_back("rims at " + decimals_text(g.upper_deg, 2) + " and " +
                    decimals_text(g.lower_deg, 2) + " deg from the axis, space loss " +
                    decimals_text(g.upper_loss_db, 2) + " and " +
                    decimals_text(g.lower_loss_db, 2) + " dB; feed tilted " +
                    decimals_text(g.tilt_deg, 2) + " deg");
  }
  if (g.kind == ReflectorKind::kCassegrain) {
    lines.push_back("main reflector half-angle " + decimals_text(g.subtended_deg, 2) + " deg");
    lines.push_back("subreflector " + decimals_text(g.sub_diameter_cm, 2) + " cm across" +
                    (r.reflector.sub_diameter_cm ? "" : " (a tenth of D)") + ", eccentricity " +
                    decimals_text(g.eccentricity, 4) + ", foci " + decimals_text(g.foci_cm, 2) +
                    " cm apart, its vertex " + decimals_text(g.sub_vertex_cm, 2) +
                    " cm from the main focus; the feed's phase centre " +
                    decimals_text(g.feed_from_vertex_cm, 2) + " cm in front of the main vertex");
  }
  lines.push_back("focal length " + decimals_text(g.focal_cm, 2) + " cm, depth " +
                  decimals_text(g.depth_cm, 2) + " cm");
  lines.push_back(std::string(g.kind == ReflectorKind::kCassegrain ? "subreflector edge angle "
                              : g.kind == ReflectorKind::kOffset   ? "feed half-angle "
                                                                   : "edge angle ") +
                  decimals_text(g.edge_deg, 2) + " deg, space loss at the rim " +
                  decimals_text(g.space_loss_db, 2) + " dB, equivalent F/D " +
                  (g.equivalent_f_over_d < 1000 ? decimals_text(g.equivalent_f_over_d, 3)
                                                : shortest_text(g.equivalent_f_over_d)));
  lines.push_back("feed: " + r.feed);
  return lines;
}

namespace {

// The flag codes of a row that start with `prefix`.
std::string codes_of(const DishRow& row, const std::string& prefix) {
  // Returns an empty text both when the row has no flags and when none of its codes matches. With
  // the prefix "split_beam", a code such as "split_beam_e" is kept and "taper_missed" is not.
  std::vector<std::string> out;
  if (row.flags) {
    for (const std::string& c : flag_codes(*row.flags)) {
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    }
  }
  return joined_text(out, ",");
}

}  // namespace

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
  // Reached for kLower, whose case leaves the switch, so every path returns a code.
  return "lower_e_ap";
}

// The table's short word for a reason.
std::string reason_short(const DishRow& row, const SetAsideReason& x) {
  // What x.figure means depends on the reason: decibels for a missed taper, the larger side in cm
  // for a feed wider than the dish, the aperture efficiency for a lower one.
  switch (x.why) {
    case SetAside::kNoDesign:
      return "no design";
    case SetAside::kBeyondTables:
      return "beyond the tables' reach";
    case SetAside::kNotHorn:
      return "not a horn: " + joined_text(verdict_codes(row.verdict), ",");
    case SetAside::kTaperMissed:
      return x.figure ? "taper missed by " + decimals_text(*x.figure, 2) + " dB" : "taper missed";
    case SetAside::kSplitBeam:
      return "a flag: " + codes_of(row, "split_beam");
    case SetAside::kWiderThanDish:
      return "wider than the dish";
    case SetAside::kNoNumber:
      return "no number";
    case SetAside::kLower:
      break;
  }
  // For a lower efficiency of 0.61 this reads "e_ap 0.610 lower"; without a figure a dash takes
  // the number's place.
  return "e_ap " + fixed_or_dash(x.figure, 3) + " lower";
}

// The JSON's sentence for a reason: the short word with what lies behind it.
std::string reason_text(const DishRow& row, const SetAsideReason& x) {
  switch (x.why) {
    case SetAside::kNoDesign:
      // The text stored with the row tells why no design was found, which says more than the short
      // phrase.
      return row.unsolved;
    case SetAside::kBeyondTables: {
      const std::string codes =
          joined_text({codes_of(row, "u_beyond"), codes_of(row, "s_beyond")}, ",");
      // This reason can hold with or without a design: with one the sentence names flag codes,
      // without one the row's own text explains it.
      return row.design ? "beyond the tables' reach: " + codes : row.unsolved;
    }
    case SetAside::kNotHorn:
      // Gives the verdict as sentences with their numbers, where the short form lists only its
      // codes.
      return "not a horn: " + verdict_text(row.verdict);
    case SetAside::kWiderThanDish:
      return "its larger side, " + fixed_or_dash(x.figure, 2) +
             " cm, is not below the dish's diameter";
    case SetAside::kNoNumber:
      return "no number: " + row.result.why_none;
    // These three have nothing to add, so they leave the switch and use the short phrase as their
    // sentence.
    case SetAside::kTaperMissed:
    case SetAside::kSplitBeam:
    case SetAside::kLower:
      break;
  }
  return reason_short(row, x);
}

}  // namespace zolv
