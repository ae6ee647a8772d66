/*
 * Builds the JSON document of a design run: the inputs, the values used, one object a design and
 * the warnings. design_json fills the document from the top and calls design_row_json for each
 * row, which in turn builds the plane, angle and map objects. Gain runs branch off in several
 * places, since they have no wanted taper, and add an optimum_gain object. Within a solved row a
 * missing value is written as null, so that readers still find its key.
 */
#include "report/design_layouts.h"
#include "report/design_notes.h"
#include "report/json_writer.h"

namespace zolv {
namespace {

std::string letter(Plane p) { return std::string(1, upper_letter(p)); }

// The row keeps its phase centres as first and second plane, not as H and E, so the plane is
// matched with setup.first: with E first, the H plane takes centre_second.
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

// The map's horns like the design and how far the tables were off for
// them in each plane; null for a plane without such horns.
Json map_json(const MapNeighbours& map) {
  Json j;
  for (Plane p : {Plane::kE, Plane::kH}) {
    const MapOffsets& o = map.plane(p);
    // A reference into j, filled before the next turn adds the other plane's key.
    Json& plane = j[std::string(1, lower_letter(p))];
    if (o.count == 0) {
      plane = nullptr;
      continue;
    }
    plane["horns"] = strings(o.names);
    plane["off_db_low"] = json_real(o.low_db);
    plane["off_db_high"] = json_real(o.high_db);
  }
  return j;
}

Json design_row_json(const DesignReport& report, const DesignRow& row) {
  const DesignSetup& setup = report.run.setup;
  Json j;
  j["s"] = json_real(row.s);
  j["solved"] = row.design.has_value();
  j["valid"] = is_horn(row);
  j["invalid"] = row.design ? strings(verdict_codes(row.verdict)) : strings({"no_solution"});
  if (!row.unsolved.empty()) j["unsolved_reason"] = row.unsolved;
  // An unsolved row ends after these keys: there is no horn to take the planes, gain or levels
  // from, and row.design must not be read.
  if (!row.design.has_value()) return j;
  j["first_plane"] = letter(setup.first);
  j["h"] = plane_json(setup, row, Plane::kH);
  j["e"] = plane_json(setup, row, Plane::kE);
  j["gain_dbi"] = json_real(row.design->horn.g);
  // A gain run has no taper to spill past.
  j["spillover_dbi"] =
      report.plan == DesignPlan::kOptimumGain ? Json(nullptr) : json_real(row.design->spillover);
  j["axial_length_cm"] = json_real(row.axial_length);
  // Both branches write the same four keys, so every solved row has them whether or not it carries
  // flags.
  if (row.flags) {
    const bool gain_run = report.plan == DesignPlan::kOptimumGain;
    j["achieved_taper_db"] = gain_run ? Json(nullptr)
                                      : Json{{"e", json_real(row.flags->e.at_design.er)},
                                             {"h", json_real(row.flags->h.at_design.er)}};
    j["taper_miss_db"] = json_real(row.flags->taper_miss_db);
    j["flags"] = strings(flag_codes(*row.flags));
    j["map"] = gain_run ? Json(nullptr) : map_json(row.flags->map);
  } else {
    j["achieved_taper_db"] = nullptr;
    j["taper_miss_db"] = nullptr;
    j["flags"] = Json::array();
    j["map"] = nullptr;
  }
  Json at = Json::array();
  for (std::size_t k = 0; k < row.pairs.size(); ++k) {
    // row.pairs runs parallel to report.pairs: the angles come from the report and the levels from
    // the row, at the same k.
    const PairResult& r = row.pairs[k];
    Json pair;
    pair["e_deg"] = json_real(report.pairs[k].e_deg);
    pair["h_deg"] = json_real(report.pairs[k].h_deg);
    // A pair's results are held by first and second plane; setup.first tells which of them is E.
    pair["e"] = angle_json(r.of(setup.first, Plane::kE));
    pair["h"] = angle_json(r.of(setup.first, Plane::kH));
    at.push_back(pair);
  }
  j["at"] = at;
  return j;
}

std::string plan_name(DesignPlan plan) {
  switch (plan) {
    case DesignPlan::kModifiedAngle:
      return "modified_angle";
    case DesignPlan::kExact:
      return "exact";
    case DesignPlan::kOptimumGain:
      return "optimum_gain";
  }
  return "";
}

// The classical solution behind a gain run's horn, in double precision.
Json optimum_gain_json(const DesignReport& report) {
  const HornRun& run = report.run;
  Json j;
  // Needs run.gain_dbi to be set; design_json calls this for gain runs alone.
  j["target_gain_dbi"] = json_real(*run.gain_dbi);
  // The table gain is taken from the first row, and is null when there is no row or it has no
  // solution.
  const bool solved = !report.rows.empty() && report.rows.front().design.has_value();
  j["table_gain_dbi"] = solved ? json_real(report.rows.front().design->horn.g) : Json(nullptr);
  const std::optional<OptimumGainHorn>& h = run.optimum.horn;
  j["chi1"] = h ? json_real(h->chi1) : Json(nullptr);
  j["chi"] = h ? json_real(h->chi) : Json(nullptr);
  j["rho_e_cm"] = h ? json_real(h->rho_e) : Json(nullptr);
  j["rho_h_cm"] = h ? json_real(h->rho_h) : Json(nullptr);
  j["a_cm"] = h ? json_real(h->a) : Json(nullptr);
  j["b_cm"] = h ? json_real(h->b) : Json(nullptr);
  j["axial_e_cm"] = h ? json_real(h->axial_e) : Json(nullptr);
  j["axial_h_cm"] = h ? json_real(h->axial_h) : Json(nullptr);
  // Without exact_gain these two keys are left out, not null.
  if (run.exact_gain) {
    j["exact_formula_gain_dbi"] = json_real(run.exact_gain->formula_dbi);
    j["integral_gain_dbi"] = json_real(run.exact_gain->integral_dbi);
  }
  return j;
}

}  // namespace

std::string design_json(const DesignReport& report) {
  const HornRun& run = report.run;
  const DesignSetup& setup = run.setup;
  const bool gain_run = report.plan == DesignPlan::kOptimumGain;
  Json doc;
  doc["inputs"] = inputs_json(run);
  // This reference points into doc and is filled before doc gets its next key, so no insertion
  // comes between the reference and its last use.
  Json& used = doc["used"];
  used["wavelength_cm"] = json_real(setup.wl);
  used["plan"] = plan_name(report.plan);
  if (!gain_run) {
    used["edge_amplitude"] = json_real(setup.etamp);
    used["h_angle_modified_deg"] = json_real(to_degrees(setup.thdm()));
    used["e_angle_modified_deg"] = json_real(to_degrees(setup.tedm()));
  }
  used["first_plane"] = letter(setup.first);
  used["second_plane"] = letter(setup.second());
  used["guide_cutoff_ghz"] = json_real(run.cutoff_ghz);
  used["guide_next_cutoff_ghz"] = json_real(run.next_cutoff_ghz);
  // A gain run is named as such whatever first_series says.
  used["series"] = gain_run ? "gain" : report.first_series ? "first" : "typed";
  Json pairs = Json::array();
  for (const AnglePair& p : report.pairs)
    pairs.push_back({{"e_deg", json_real(p.e_deg)}, {"h_deg", json_real(p.h_deg)}});
  used["at"] = pairs;
  if (gain_run) doc["optimum_gain"] = optimum_gain_json(report);
  Json designs = Json::array();
  for (std::size_t i = 0; i < report.rows.size(); ++i) {
    Json row = design_row_json(report, report.rows[i]);
    // qualifies needs one entry a row, in the order of the rows.
    if (report.pick) row["qualifies"] = static_cast<bool>(report.pick->qualifies[i]);
    designs.push_back(row);
  }
  doc["designs"] = designs;
  if (report.pick) {
    doc["pick"] = report.pick->rule;
    // chosen counts from 0 in designs, which keeps the order of report.rows.
    doc["chosen"] = report.pick->chosen ? Json(*report.pick->chosen) : Json(nullptr);
  }
  doc["warnings"] = strings(design_warnings(report));
  return json_text(doc);
}

}  // namespace zolv
