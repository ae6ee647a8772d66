/*
 * Builds the result columns of a design report as descriptors: names, decimals, a table flag and a
 * function that reads the value from a row. Per-plane columns follow the plane order the caller
 * passes, then come those of the whole horn, then those of the requested angle pairs. The plane
 * getters hold a reference to the report's setup, so the report must outlive the returned columns.
 */
#include "commands/design_columns.h"

#include "commands/shortest_text.h"

namespace zolv {
namespace {

using Getter = std::function<std::optional<float>(const DesignRow&)>;

std::optional<float> centre(const PhaseCentre& c, bool length) {
  if (!c.known) return std::nullopt;
  return length ? c.length : c.ratio;
}

}  // namespace

std::vector<DesignColumn> design_columns(const DesignReport& report, Plane first, Plane second) {
  const DesignSetup& setup = report.run.setup;
  std::vector<DesignColumn> columns;
  for (Plane p : {first, second}) {
    const std::string l(1, lower_letter(p));
    const std::string u(1, upper_letter(p));
    const bool h = p == Plane::kH;
    // Turns a PlaneValues member into a getter, which recomputes the plane's values from the row's
    // horn on every call.
    const auto v = [&setup, p](float PlaneValues::*member) -> Getter {
      return [&setup, p, member](const DesignRow& r) -> std::optional<float> {
        return plane_values(setup, r.design.horn, p).*member;
      };
    };
    // Rows store centres by design order, not by letter. If E designs first and the caller asks
    // for H, E, the H columns read centre_second.
    const bool is_first = p == setup.first;
    const auto c = [is_first](bool length) -> Getter {
      return [is_first, length](const DesignRow& r) {
        return centre(is_first ? r.centre_first : r.centre_second, length);
      };
    };
    columns.push_back({"s_" + l, "S" + l, 4, true, v(&PlaneValues::s)});
    columns.push_back({"aperture_" + l + "_cm", std::string(h ? "A" : "B") + " cm", 3, true,
                       v(&PlaneValues::side)});
    columns.push_back(
        {"flare_" + l + "_deg", "Alpha" + u + " deg", 2, true, v(&PlaneValues::alpha)});
    columns.push_back({"slant_" + l + "_cm", "R" + l + " cm", 3, true, v(&PlaneValues::slant)});
    columns.push_back({"phase_centre_" + l + "_cm", "Lp" + l + " cm", 4, true, c(true)});
    columns.push_back({"phase_centre_" + l + "_ratio", "Lp" + l + "/R", 4, false, c(false)});
  }
  columns.push_back({"gain_dbi", "G dBi", 2, true,
                     [](const DesignRow& r) { return std::optional<float>(r.design.horn.g); }});
  columns.push_back({"spillover_dbi", "Spill dBi", 2, true,
                     [](const DesignRow& r) { return std::optional<float>(r.design.spillover); }});
  columns.push_back({"axial_length_cm", "Length cm", 3, true,
                     [](const DesignRow& r) { return std::optional<float>(r.axial_length); }});
  for (std::size_t k = 0; k < report.pairs.size(); ++k) {
    const std::string n = "at" + std::to_string(k + 1) + "_";
    for (Plane p : {first, second}) {
      const std::string l(1, lower_letter(p));
      const std::string u(1, upper_letter(p));
      const bool is_first = p == setup.first;
      // The angles are kept by plane letter, unlike the results below, which are kept as first and
      // second.
      const float deg = p == Plane::kE ? report.pairs[k].e_deg : report.pairs[k].h_deg;
      // The explicit reference return avoids copying an AngleResult. The index is unchecked, so a
      // row passed to these getters needs an entry for pair k.
      const auto result = [k, is_first](const DesignRow& r) -> const AngleResult& {
        return is_first ? r.pairs[k].first : r.pairs[k].second;
      };
      const std::string at = u + " " + shortest_text(deg);
      // The heading can stay empty because the table flag is false.
      columns.push_back({n + l + "_deg", "", 2, false,
                         [deg](const DesignRow&) { return std::optional<float>(deg); }});
      columns.push_back({n + "edge_taper_" + l + "_db", "Er " + at + " dB", 2, true,
                         [result](const DesignRow& r) { return result(r).er; }});
      columns.push_back({n + "spillover_" + l + "_dbi", "Spill " + at + " dBi", 2, true,
                         [result](const DesignRow& r) { return result(r).spillover; }});
    }
  }
  return columns;
}

}  // namespace zolv
