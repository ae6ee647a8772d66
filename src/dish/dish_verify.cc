/*
 * Carries a report's chosen horn into a full-wave run and brings the simulated pattern back into
 * the same dish. dish_verify_request copies the chosen row into a request; dish_verify runs it and
 * hands the result to verified_dish, which builds a profile from the cuts and evaluates it twice.
 * The report links both ends, so request and result must belong to its chosen row.
 */
#include "dish/dish_verify.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "dish/horn_feed.h"

namespace zolv {

Status dish_verify_request(const DishReport& report, VerifyRequest* request) {
  // The order matters: chosen is tested before it indexes the rows. A chosen row without a design
  // is refused too, since the request needs one.
  if (!report.chosen || !report.rows[*report.chosen].design) {
    return Status::Error("no horn chosen, so none to check full-wave");
  }
  const DishRow& row = report.rows[*report.chosen];
  ChosenDesign& chosen = request->chosen;
  chosen.run = report.runs[row.run];
  chosen.s = row.s;
  chosen.plan = report.plan;
  chosen.design = *row.design;
  if (row.flags) chosen.flags = *row.flags;
  return Status();
}

Status simulated_profile(const VerifyResult& check, FeedProfile* profile) {
  std::vector<FeedCut> cuts;
  for (const ApertureCut& a : check.cuts) {
    FeedCut f;
    f.phi_deg = a.phi;
    for (std::size_t i = 0; i < a.amplitude.size(); ++i) {
      // Each angle is computed from the index rather than by repeated addition, so rounding does
      // not build up along the cut.
      f.theta_deg.push_back(a.start + a.step * static_cast<float>(i));
      // A cut may carry fewer phases or cross-polar values than amplitudes; the gaps count as
      // zero.
      const double phase = i < a.phase.size() ? a.phase[i] : 0.0;
      f.co.push_back(std::complex<float>(std::polar(static_cast<double>(a.amplitude[i]), phase)));
      f.cross.push_back(std::complex<float>(i < a.cross.size() ? a.cross[i] : 0.0));
    }
    cuts.push_back(std::move(f));
  }
  ZOLV_RETURN_IF_ERROR(cuts_profile(cuts, profile));
  // The cuts stop at 90 degrees; the run's sphere does not.
  const double d = check.check.simulated.directivity_dbi;
  // Directivity is 4 pi times the on-axis power over the total, solved here for the total: 20 dBi
  // makes it 4 pi / 100 of power.front(). Without a finite directivity the total from cuts_profile
  // stands, which leaves out the power behind the horn.
  if (std::isfinite(d) && !profile->power.empty()) {
    profile->total = 4 * std::numbers::pi * profile->power.front() / std::pow(10.0, d / 10);
  }
  return Status();
}

Status verified_dish(const DishReport& report, const VerifyResult& check, DishVerify* out) {
  if (!report.chosen) return Status::Error("no horn chosen, so none to check full-wave");
  const DishRow& row = report.rows[*report.chosen];
  out->check = check;
  FeedProfile profile;
  const Status s = simulated_profile(check, &profile);
  if (!s.ok()) return Status::Error("the simulated pattern: " + s.message());
  HornFeed feed = horn_feed(report.runs[row.run].setup, row.stored);
  // The phase centres the run's own phase gives, where it gives them.
  const PlaneCheck& h = check.check.h;
  const PlaneCheck& e = check.check.e;
  // A phase centre that is not finite becomes empty, so the predicted one from horn_feed does not
  // linger among simulated figures.
  feed.centre_h_cm = std::isfinite(h.simulated_phase_centre_cm)
                         ? std::optional<float>(static_cast<float>(h.simulated_phase_centre_cm))
                         : std::nullopt;
  feed.centre_e_cm = std::isfinite(e.simulated_phase_centre_cm)
                         ? std::optional<float>(static_cast<float>(e.simulated_phase_centre_cm))
                         : std::nullopt;
  out->simulated = horn_pattern_dish_result(feed, profile, report.geometry, report.reflector);
  add_noise(report.noise, &out->simulated);
  // Fixed at the predicted distance, where the call above seeks the best place; if the prediction
  // has no distance, this one seeks it too.
  out->simulated_at_place = horn_pattern_dish_result(feed, profile, report.geometry,
                                                     report.reflector, row.result.feed_distance_cm);
  add_noise(report.noise, &out->simulated_at_place);
  return Status();
}

// A failed run returns before out is touched.
Status dish_verify(Env& env, ProcessRunner& processes, Clock& clock, const DishReport& report,
                   const VerifyRequest& request, const VerifyWatch& watch, DishVerify* out) {
  VerifyResult check;
  ZOLV_RETURN_IF_ERROR(run_verify(env, processes, clock, request, watch, &check));
  return verified_dish(report, check, out);
}

}  // namespace zolv
