/*
 * Builds the two JSON documents of a dish: the report with a row for each design, and the chosen
 * horn followed over a band of frequencies. Both begin with dish_object for the geometry and pass
 * each result through put_result, so a figure has the same key in either document. The reflector's
 * kind decides which keys appear, and a reader should look at "kind" before asking for rim or
 * blockage figures. The chosen feed's part hangs on chosen_model_args: an empty list means there
 * is no complete design to describe. json_text turns the finished tree into text as the last step.
 */
#include <cmath>

#include "report/band_layouts.h"
#include "report/design_notes.h"
#include "report/dish_chosen.h"
#include "report/dish_columns.h"
#include "report/dish_layouts.h"
#include "report/json_writer.h"

namespace zolv {
namespace {

// The dish's geometry, as every JSON of the dish gives it.
Json dish_object(const DishReport& r) {
  const DishGeometry& g = r.geometry;
  Json dish;
  dish["kind"] = g.kind == ReflectorKind::kOffset       ? "offset"
                 : g.kind == ReflectorKind::kCassegrain ? "cassegrain"
                                                        : "prime_focus";
  dish["f_over_d"] = json_real(r.reflector.f_over_d);
  dish["diameter_cm"] = json_real(r.reflector.diameter_cm);
  // Offset height and magnification are left out when the reflector has none, so a reader must
  // test for the key and not for a null.
  if (r.reflector.offset_height_cm)
    dish["offset_height_cm"] = json_real(r.reflector.offset_height_cm);
  if (r.reflector.magnification) dish["magnification"] = json_real(r.reflector.magnification);
  // An offset dish's parent paraboloid is not the cone the feed fills.
  dish[g.kind == ReflectorKind::kOffset ? "parent_subtended_deg" : "subtended_deg"] =
      json_real(g.subtended_deg);
  dish["feed_half_angle_deg"] = json_real(g.edge_deg);
  dish["focal_length_cm"] = json_real(g.focal_cm);
  dish["depth_cm"] = json_real(g.depth_cm);
  if (g.kind == ReflectorKind::kCassegrain) {
    // "diameter_given" tells a subreflector size that was put in from one that was filled in. The
    // edge angle is the same g.edge_deg as "feed_half_angle_deg" above.
    dish["subreflector"] = {{"diameter_cm", json_real(g.sub_diameter_cm)},
                            {"diameter_given", r.reflector.sub_diameter_cm.has_value()},
                            {"eccentricity", json_real(g.eccentricity)},
                            {"foci_distance_cm", json_real(g.foci_cm)},
                            {"vertex_from_main_focus_cm", json_real(g.sub_vertex_cm)},
                            {"edge_angle_deg", json_real(g.edge_deg)}};
    dish["feed_from_main_vertex_cm"] = json_real(g.feed_from_vertex_cm);
  }
  dish["equivalent_f_over_d"] = json_real(g.equivalent_f_over_d);
  dish["space_loss_db"] = json_real(g.space_loss_db);
  if (g.kind == ReflectorKind::kOffset) {
    dish["upper_rim_deg"] = json_real(g.upper_deg);
    dish["lower_rim_deg"] = json_real(g.lower_deg);
    dish["feed_tilt_deg"] = json_real(g.tilt_deg);
    dish["upper_rim_loss_db"] = json_real(g.upper_loss_db);
    dish["lower_rim_loss_db"] = json_real(g.lower_loss_db);
  }
  return dish;
}

}  // namespace

// Adds keys to the caller's object, which must not be null, so the caller can put its own keys in
// front and erase some afterwards.
void put_result(const DishResult& res, const DishGeometry& g, Json* out) {
  Json& d = *out;
  if (res.efficiency) {
    const Efficiency& e = *res.efficiency;
    d["efficiency"] = {{"aperture", json_real(e.aperture)},
                       {"spillover", json_real(e.spillover)},
                       {"illumination", json_real(e.illumination)},
                       {"phase", json_real(e.phase)},
                       {"polarisation", json_real(e.polarisation)}};
    // The same five fractions in decibels: 0.5 gives about -3.01. A fraction of zero has no finite
    // logarithm, so fraction_db has no value for it.
    d["efficiency_db"] = {{"aperture", json_real(fraction_db(e.aperture))},
                          {"spillover", json_real(fraction_db(e.spillover))},
                          {"illumination", json_real(fraction_db(e.illumination))},
                          {"phase", json_real(fraction_db(e.phase))},
                          {"polarisation", json_real(fraction_db(e.polarisation))}};
  } else {
    // "efficiency" is present either way, null here, while "efficiency_db" exists only beside real
    // numbers and "no_number_reason" only without them.
    d["efficiency"] = nullptr;
    d["no_number_reason"] = res.why_none;
  }
  d["dish_directivity_dbi"] = json_real(res.directivity_dbi);
  d["feed_distance_cm"] = json_real(res.feed_distance_cm);
  d["phase_centre_distance_cm"] = {{"h", json_real(res.centre_h_cm)},
                                   {"e", json_real(res.centre_e_cm)}};
  d["mean_phase_centre_loss_db"] = json_real(res.mean_centre_loss_db);
  // The choice follows the dish's kind and not which figures are filled, so all rows of one
  // document carry the same rim keys.
  if (g.kind == ReflectorKind::kOffset) {
    d["rim_illumination_db"] = {{"upper", json_real(res.upper_rim_db)},
                                {"lower", json_real(res.lower_rim_db)}};
    d["cross_polar_peak_db"] = json_real(res.cross_peak_db);
  } else {
    d["edge_illumination_db"] = {{"h", json_real(res.edge_h_db)}, {"e", json_real(res.edge_e_db)}};
    d["blockage"] = json_real(res.blockage);
  }
  d["feed_directivity_dbi"] = json_real(res.feed_directivity_dbi);
  d["spill_noise_k"] = json_real(res.spill_noise_k);
  d["g_over_t_db_per_k"] = json_real(res.g_over_t_db);
}

Json dish_document(const DishReport& r) {
  const DishGeometry& g = r.geometry;
  Json j;
  j["dish"] = dish_object(r);
  j["edge_angle_deg"] = json_real(g.edge_deg);
  j["noise"] = {{"t_ground_k", json_real(r.noise.t_ground_k)},
                {"t_receiver_k", json_real(r.noise.t_receiver_k)}};
  j["feed"] = r.feed;
  if (!r.runs.empty()) {
    j["plan"] = r.plan == DesignPlan::kExact           ? "exact"
                : r.plan == DesignPlan::kModifiedAngle ? "series"
                                                       : "gain";
  }
  j["freq_ghz"] = json_real(r.freq_ghz);
  // A zero-based index into "designs". It stays valid because the loop below pushes a row for each
  // entry of r.rows, in order, and skips none.
  j["chosen"] = r.chosen ? Json(*r.chosen) : Json(nullptr);
  Json rows = Json::array();
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    const DishRow& row = r.rows[i];
    const DishResult& res = row.result;
    Json d;
    d["taper_db"] = json_real(row.taper_db);
    // row.s is a bare number that cannot say it is unset, so the design decides whether S is
    // written or null.
    d["s"] = row.design ? json_real(row.s) : Json(nullptr);
    d["chosen"] = r.chosen == i;
    d["candidate"] = may_choose(row);
    Json reasons = Json::array();
    for (const SetAsideReason& x : row.reasons) {
      Json reason = {{"code", reason_code(x.why)}, {"text", reason_text(row, x)}};
      if (x.figure) reason["figure"] = json_real(x.figure);
      reasons.push_back(reason);
    }
    d["reasons"] = reasons;
    // The gain is read through row.design inside this block, so a row with both planes must have a
    // design as well.
    if (row.h && row.e) {
      for (const auto& [key, v] : {std::pair{"h", *row.h}, std::pair{"e", *row.e}}) {
        d[key] = {{"s", json_real(v.s)},
                  {"aperture_cm", json_real(v.side)},
                  {"flare_deg", json_real(v.alpha)},
                  {"slant_cm", json_real(v.slant)}};
      }
      d["gain_dbi"] = json_real(row.design->horn.g);
    }
    d["edge_angle_deg"] = json_real(g.edge_deg);
    put_result(res, g, &d);
    rows.push_back(d);
  }
  j["designs"] = rows;
  Json skipped = Json::array();
  for (float t : r.skipped_tapers) skipped.push_back(json_real(t));
  j["skipped_tapers_db"] = skipped;
  // A non-empty list proves that r.chosen, the row's design and both planes are there, which the
  // dereferences below rely on.
  const std::vector<std::string> args = chosen_model_args(r);
  if (!args.empty()) {
    const DishRow& row = r.rows[*r.chosen];
    Json feed;
    feed["aperture_cm"] = {{"h", json_real(row.h->side)}, {"e", json_real(row.e->side)}};
    feed["axial_length_cm"] = json_real(row.axial_length);
    feed["slant_cm"] = {{"h", json_real(row.h->slant)}, {"e", json_real(row.e->slant)}};
    feed["flag_codes"] = row.flags ? flag_codes(*row.flags) : std::vector<std::string>{};
    feed["warnings"] = chosen_warnings(r);
    feed["model_command"] = command_line("model", args, kModelTail);
    feed["drawing_command"] = command_line("drawing", args, kDrawingTail);
    // The command again with one array element per argument, so a program can run it without
    // splitting text. Unlike "model_command" it has neither the program's name nor the output
    // option.
    Json argv = Json::array({"model"});
    for (const std::string& a : args) argv.push_back(a);
    feed["model_args"] = argv;
    j["chosen_feed"] = feed;
  }
  Json warnings = Json::array();
  for (const std::string& w : r.warnings) warnings.push_back(w);
  j["warnings"] = warnings;
  return j;
}

std::string dish_json(const DishReport& r) { return json_text(dish_document(r)); }

std::string dish_band_json(const DishReport& r, const DishBand& b) {
  // b.row must index a row that has both planes: they are read below without a test.
  const DishRow& row = r.rows[b.row];
  Json j;
  j["dish"] = dish_object(r);
  j["noise"] = {{"t_ground_k", json_real(r.noise.t_ground_k)},
                {"t_receiver_k", json_real(r.noise.t_receiver_k)}};
  j["as_built"] =
      "the horn chosen at the design frequency keeps its sides, lengths and flares; at each "
      "frequency its aperture field is put in the same dish with the feed where the design "
      "frequency placed it";
  j["design_freq_ghz"] = json_real(b.design_ghz);
  Json horn;
  horn["taper_db"] = json_real(row.taper_db);
  horn["s"] = json_real(row.s);
  horn["aperture_cm"] = {{"h", json_real(row.h->side)}, {"e", json_real(row.e->side)}};
  horn["axial_length_cm"] = json_real(row.axial_length);
  horn["slant_cm"] = {{"h", json_real(row.h->slant)}, {"e", json_real(row.e->slant)}};
  // The command is made from r.chosen while the figures above come from b.row, so both must name
  // the same row.
  const std::vector<std::string> args = chosen_model_args(r);
  if (!args.empty()) horn["model_command"] = command_line("model", args, kModelTail);
  j["horn"] = horn;
  j["feed_distance_cm"] = json_real(b.feed_distance_cm);
  Json points = Json::array();
  for (const DishBandPoint& p : b.points) {
    Json d;
    d["freq_ghz"] = json_real(p.freq_ghz);
    d["wavelength_cm"] = json_real(p.wl);
    d["guide"] = guide_code(p.guide);
    // put_result has to run before the erasures, since it writes the keys they remove. The feed's
    // one fixed distance stands at the top level of the document.
    put_result(p.result, r.geometry, &d);
    // The tables' phase centres are the design frequency's.
    d.erase("phase_centre_distance_cm");
    d.erase("mean_phase_centre_loss_db");
    d.erase("feed_distance_cm");
    points.push_back(d);
  }
  j["points"] = points;
  Json warnings = Json::array();
  for (const std::string& w : r.warnings) warnings.push_back(w);
  for (const std::string& w : dish_band_warnings(r, b)) warnings.push_back(w);
  j["warnings"] = warnings;
  return json_text(j);
}

}  // namespace zolv
