#include <cmath>
#include <nlohmann/json.hpp>

#include "base/shortest_text.h"
#include "report/design_layouts.h"

namespace zolv {
namespace {

using Json = nlohmann::ordered_json;

Json real(float v) { return std::isfinite(v) ? Json(shortest_double(v)) : Json(nullptr); }
Json real(const std::optional<float>& v) { return v ? real(*v) : Json(nullptr); }
std::string letter(Plane p) { return std::string(1, upper_letter(p)); }

Json plane_json(const DesignSetup& setup, const DesignRow& row, Plane p) {
  const PlaneValues v = plane_values(setup, row.design->horn, p);
  const std::optional<PhaseCentre>& c = p == setup.first ? row.centre_first : row.centre_second;
  Json j;
  j["s"] = real(v.s);
  j["aperture_cm"] = real(v.side);
  j["flare_deg"] = real(v.alpha);
  j["slant_cm"] = real(v.slant);
  j["phase_centre_cm"] = c ? real(c->length) : Json(nullptr);
  j["phase_centre_ratio"] = c ? real(c->ratio) : Json(nullptr);
  return j;
}

Json angle_json(const AngleResult& r) {
  Json j;
  j["u"] = real(r.u);
  j["edge_taper_db"] = real(r.er);
  j["spillover_dbi"] = real(r.spillover);
  return j;
}

Json design_row_json(const DesignReport& report, const DesignRow& row) {
  const DesignSetup& setup = report.run.setup;
  Json j;
  j["s"] = real(row.s);
  j["solved"] = row.design.has_value();
  if (!row.unsolved.empty()) j["unsolved_reason"] = row.unsolved;
  if (!row.design.has_value()) return j;
  j["first_plane"] = letter(setup.first);
  j["h"] = plane_json(setup, row, Plane::kH);
  j["e"] = plane_json(setup, row, Plane::kE);
  j["gain_dbi"] = real(row.design->horn.g);
  // A gain run has no taper to spill past.
  j["spillover_dbi"] =
      report.plan == DesignPlan::kOptimumGain ? Json(nullptr) : real(row.design->spillover);
  j["axial_length_cm"] = real(row.axial_length);
  Json at = Json::array();
  for (std::size_t k = 0; k < row.pairs.size(); ++k) {
    const PairResult& r = row.pairs[k];
    Json pair;
    pair["e_deg"] = real(report.pairs[k].e_deg);
    pair["h_deg"] = real(report.pairs[k].h_deg);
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

Json wide(double v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }

// The classical solution behind a gain run's horn, in double precision.
Json optimum_gain_json(const DesignReport& report) {
  const HornRun& run = report.run;
  Json j;
  j["target_gain_dbi"] = real(*run.gain_dbi);
  const bool solved = !report.rows.empty() && report.rows.front().design.has_value();
  j["table_gain_dbi"] = solved ? real(report.rows.front().design->horn.g) : Json(nullptr);
  const std::optional<OptimumGainHorn>& h = run.optimum.horn;
  j["chi1"] = h ? wide(h->chi1) : Json(nullptr);
  j["chi"] = h ? wide(h->chi) : Json(nullptr);
  j["rho_e_cm"] = h ? wide(h->rho_e) : Json(nullptr);
  j["rho_h_cm"] = h ? wide(h->rho_h) : Json(nullptr);
  j["a_cm"] = h ? wide(h->a) : Json(nullptr);
  j["b_cm"] = h ? wide(h->b) : Json(nullptr);
  j["axial_e_cm"] = h ? wide(h->axial_e) : Json(nullptr);
  j["axial_h_cm"] = h ? wide(h->axial_h) : Json(nullptr);
  return j;
}

}  // namespace

std::string design_json(const DesignReport& report) {
  const HornRun& run = report.run;
  const DesignSetup& setup = run.setup;
  const bool gain_run = report.plan == DesignPlan::kOptimumGain;
  Json doc;
  Json& in = doc["inputs"];
  if (gain_run) {
    in["gain_dbi"] = real(*run.gain_dbi);
  } else {
    in["taper_db"] = real(run.in.et);
    in["h_angle_deg"] = real(run.in.thd);
    in["e_angle_deg"] = real(run.in.ted);
  }
  in["freq_ghz"] = real(run.in.f);
  in["guide"] = run.guide_label;
  in["guide_width_cm"] = real(run.in.a);
  in["guide_height_cm"] = real(run.in.b);
  Json& used = doc["used"];
  used["wavelength_cm"] = real(setup.wl);
  used["plan"] = plan_name(report.plan);
  if (!gain_run) {
    used["edge_amplitude"] = real(setup.etamp);
    used["h_angle_modified_deg"] = real(to_degrees(setup.thdm()));
    used["e_angle_modified_deg"] = real(to_degrees(setup.tedm()));
  }
  used["first_plane"] = letter(setup.first);
  used["second_plane"] = letter(setup.second());
  used["guide_cutoff_ghz"] = real(run.cutoff_ghz);
  used["guide_next_cutoff_ghz"] = real(run.next_cutoff_ghz);
  used["series"] = gain_run ? "gain" : report.first_series ? "first" : "typed";
  Json pairs = Json::array();
  for (const AnglePair& p : report.pairs)
    pairs.push_back({{"e_deg", real(p.e_deg)}, {"h_deg", real(p.h_deg)}});
  used["at"] = pairs;
  if (gain_run) doc["optimum_gain"] = optimum_gain_json(report);
  Json designs = Json::array();
  for (std::size_t i = 0; i < report.rows.size(); ++i) {
    Json row = design_row_json(report, report.rows[i]);
    if (report.pick) row["qualifies"] = static_cast<bool>(report.pick->qualifies[i]);
    designs.push_back(row);
  }
  doc["designs"] = designs;
  if (report.pick) {
    doc["pick"] = report.pick->rule;
    doc["chosen"] = report.pick->chosen ? Json(*report.pick->chosen) : Json(nullptr);
  }
  doc["warnings"] = report.warnings;
  return doc.dump(2) + "\n";
}

}  // namespace zolv
