#include "report/design_layouts.h"
#include "report/design_notes.h"
#include "report/json_writer.h"

namespace zolv {
namespace {

std::string letter(Plane p) { return std::string(1, upper_letter(p)); }

Json plane_json(const DesignSetup& setup, const DesignRow& row, Plane p) {
  const PlaneValues v = plane_values(setup, row.design->horn, p);
  const std::optional<PhaseCentre>& c = p == setup.first ? row.centre_first : row.centre_second;
  Json j;
  j["s"] = json_real(v.s);
  j["aperture_cm"] = json_real(v.side);
  j["flare_deg"] = json_real(v.alpha);
  j["slant_cm"] = json_real(v.slant);
  j["phase_centre_cm"] = c ? json_real(c->length) : Json(nullptr);
  j["phase_centre_ratio"] = c ? json_real(c->ratio) : Json(nullptr);
  return j;
}

Json angle_json(const AngleResult& r) {
  Json j;
  j["u"] = json_real(r.u);
  j["edge_taper_db"] = json_real(r.er);
  j["spillover_dbi"] = json_real(r.spillover);
  return j;
}

Json strings(const std::vector<std::string>& items) {
  Json j = Json::array();
  for (const std::string& item : items) j.push_back(item);
  return j;
}

Json design_row_json(const DesignReport& report, const DesignRow& row) {
  const DesignSetup& setup = report.run.setup;
  Json j;
  j["s"] = json_real(row.s);
  j["solved"] = row.design.has_value();
  j["valid"] = is_horn(row);
  j["invalid"] = row.design ? strings(verdict_codes(row.verdict)) : strings({"no_solution"});
  if (!row.design.has_value()) return j;
  j["first_plane"] = letter(setup.first);
  j["h"] = plane_json(setup, row, Plane::kH);
  j["e"] = plane_json(setup, row, Plane::kE);
  j["gain_dbi"] = json_real(row.design->horn.g);
  j["spillover_dbi"] = json_real(row.design->spillover);
  j["axial_length_cm"] = json_real(row.axial_length);
  if (row.flags) {
    j["achieved_taper_db"] = {{"e", json_real(row.flags->e.at_design.er)},
                              {"h", json_real(row.flags->h.at_design.er)}};
    j["taper_miss_db"] = json_real(row.flags->taper_miss_db);
    j["flags"] = strings(flag_codes(*row.flags));
  } else {
    j["achieved_taper_db"] = nullptr;
    j["taper_miss_db"] = nullptr;
    j["flags"] = Json::array();
  }
  Json at = Json::array();
  for (std::size_t k = 0; k < row.pairs.size(); ++k) {
    const bool e_first = setup.first == Plane::kE;
    const PairResult& r = row.pairs[k];
    Json pair;
    pair["e_deg"] = json_real(report.pairs[k].e_deg);
    pair["h_deg"] = json_real(report.pairs[k].h_deg);
    pair["e"] = angle_json(e_first ? r.first : r.second);
    pair["h"] = angle_json(e_first ? r.second : r.first);
    at.push_back(pair);
  }
  j["at"] = at;
  return j;
}

}  // namespace

std::string design_json(const DesignReport& report) {
  const HornRun& run = report.run;
  const DesignSetup& setup = run.setup;
  Json doc;
  doc["inputs"] = inputs_json(run);
  Json& used = doc["used"];
  used["wavelength_cm"] = json_real(setup.wl);
  used["edge_amplitude"] = json_real(setup.etamp);
  used["h_angle_modified_deg"] = json_real(to_degrees(setup.thdm()));
  used["e_angle_modified_deg"] = json_real(to_degrees(setup.tedm()));
  used["first_plane"] = letter(setup.first);
  used["second_plane"] = letter(setup.second());
  used["guide_cutoff_ghz"] = json_real(run.cutoff_ghz);
  used["guide_next_cutoff_ghz"] = json_real(run.next_cutoff_ghz);
  used["series"] = report.first_series ? "first" : "typed";
  Json pairs = Json::array();
  for (const AnglePair& p : report.pairs)
    pairs.push_back({{"e_deg", json_real(p.e_deg)}, {"h_deg", json_real(p.h_deg)}});
  used["at"] = pairs;
  Json designs = Json::array();
  for (const DesignRow& row : report.rows) designs.push_back(design_row_json(report, row));
  doc["designs"] = designs;
  doc["warnings"] = strings(design_warnings(report));
  return json_text(doc);
}

}  // namespace zolv
