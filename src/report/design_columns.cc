/*
 * Builds the list of columns that describe a design, each with its names, its decimals and a
 * getter that pulls the value out of a row. The loops over planes and angle pairs fix the order,
 * and the layouts just walk the list. Values that do not exist come back as an empty optional.
 */
#include "report/design_columns.h"

namespace zolv {
namespace {

using Getter = std::function<std::optional<float>(const DesignRow&)>;

// Picks the centre's length or its ratio; a row without a centre has neither.
std::optional<float> centre(const std::optional<PhaseCentre>& c, bool length) {
  if (!c) return std::nullopt;
  return length ? c->length : c->ratio;
}

std::string join(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view p : parts) text.append(p);
  return text;
}

}  // namespace

// The getters keep a reference to report.run.setup, so the report must outlive the returned
// columns. Several of them read r.design without a test, so they may be called only for rows that
// have a design.
std::vector<DesignColumn> design_columns(const DesignReport& report, Plane first, Plane second) {
  const DesignSetup& setup = report.run.setup;
  std::vector<DesignColumn> columns;
  const auto add = [&columns](std::string key, std::string heading, int decimals, bool in_table,
                              int pair, Getter value) {
    columns.push_back(
        {std::move(key), std::move(heading), decimals, in_table, pair, std::move(value)});
  };
  for (Plane p : {first, second}) {
    const std::string l(1, lower_letter(p));
    const std::string u(1, upper_letter(p));
    // Makes a getter for one member of PlaneValues. The plane values are worked out anew on each
    // call, from the row's horn.
    const auto v = [&setup, p](float PlaneValues::*member) -> Getter {
      return [&setup, p, member](const DesignRow& r) -> std::optional<float> {
        return plane_values(setup, r.design->horn, p).*member;
      };
    };
    // A row stores its centres in the setup's order, not in the order of the columns. If the
    // columns are asked for as H, E and the setup starts with E, the H columns must read
    // centre_second.
    const bool is_first = p == setup.first;
    const auto c = [is_first](bool length) -> Getter {
      return [is_first, length](const DesignRow& r) {
        return centre(is_first ? r.centre_first : r.centre_second, length);
      };
    };
    // The -1 in these calls is kDesignPair: the value belongs to the design itself and not to an
    // angle pair.
    add("s_" + l, "S" + l, 4, true, -1, v(&PlaneValues::s));
    add("aperture_" + l + "_cm", (p == Plane::kH ? "A" : "B") + std::string(" cm"), 3, true, -1,
        v(&PlaneValues::side));
    add("flare_" + l + "_deg", "Alpha" + u + " deg", 2, true, -1, v(&PlaneValues::alpha));
    add("slant_" + l + "_cm", "R" + l + " cm", 3, true, -1, v(&PlaneValues::slant));
    add("phase_centre_" + l + "_cm", "Lp" + l + " cm", 4, true, -1, c(true));
    add("phase_centre_" + l + "_ratio", "Lp" + l + "/R", 4, false, -1, c(false));
  }
  add("gain_dbi", "G dBi", 2, true, -1, [](const DesignRow& r) { return r.design->horn.g; });
  // A gain run has no taper to spill past.
  const bool taper = report.plan != DesignPlan::kOptimumGain;
  add("spillover_dbi", "Spill dBi", 2, true, -1, [taper](const DesignRow& r) {
    return taper ? std::optional<float>(r.design->spillover) : std::nullopt;
  });
  add("axial_length_cm", "Length cm", 3, true, -1,
      [](const DesignRow& r) { return r.axial_length; });
  for (Plane p : {first, second}) {
    const std::string l(1, lower_letter(p));
    const std::string u(1, upper_letter(p));
    // These levels are taken at the design angles, so they carry their own pair code and do not
    // mix with the numbered pairs below.
    add("achieved_taper_" + l + "_db", "Er " + u + " dB", 2, true, kDesignAnglesPair,
        [p](const DesignRow& r) -> std::optional<float> {
          if (!r.flags) return std::nullopt;
          return r.flags->plane(p).at_design.er;
        });
  }
  add("taper_miss_db", "Miss dB", 2, true, kDesignAnglesPair,
      [](const DesignRow& r) -> std::optional<float> {
        if (!r.flags) return std::nullopt;
        return r.flags->taper_miss_db;
      });
  for (std::size_t k = 0; k < report.pairs.size(); ++k) {
    // Keys count the pairs from 1 while the pair index counts from 0: k = 0 gives
    // "at1_spillover_e_dbi" with pair 0.
    const std::string n = "at" + std::to_string(k + 1) + "_";
    const int pair = static_cast<int>(k);
    for (Plane p : {first, second}) {
      const std::string l(1, lower_letter(p));
      const std::string u(1, upper_letter(p));
      const bool is_first = p == setup.first;
      const float deg = report.pairs[k].of(p);
      // The return type is spelled out so that the result is a reference into the row and not a
      // copy. The row must hold as many pairs as the report.
      const auto result = [k, is_first](const DesignRow& r) -> const AngleResult& {
        return is_first ? r.pairs[k].first : r.pairs[k].second;
      };
      // The angle is the same in every row, so the getter returns the captured number and ignores
      // the row.
      add(n + l + "_deg", u + " deg", 2, false, pair, [deg](const DesignRow&) { return deg; });
      add(join({n, "edge_taper_", l, "_db"}), "Er " + u + " dB", 2, true, pair,
          [result](const DesignRow& r) { return result(r).er; });
      add(join({n, "spillover_", l, "_dbi"}), "Spill " + u + " dBi", 2, true, pair,
          [result](const DesignRow& r) { return result(r).spillover; });
    }
  }
  return columns;
}

}  // namespace zolv
