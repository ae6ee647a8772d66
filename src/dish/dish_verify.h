// The full-wave check of a dish's feed: the chosen horn run in the engine
// (see verify_run), and its simulated pattern put in the same dish by the
// same integration as a cut file's (`zolv dish --pattern`), beside the
// predicted figures. The simulated cuts reach 90 degrees; the power over the
// whole sphere is the run's own (its directivity), so the spillover counts
// what the horn radiates behind it; the phase centres are the run's.
#ifndef ZOLV_DISH_DISH_VERIFY_H_
#define ZOLV_DISH_DISH_VERIFY_H_

#include "base/env.h"
#include "base/status.h"
#include "dish/dish_feed.h"
#include "verify/verify_run.h"

namespace zolv {

struct DishVerify {
  VerifyResult check;    // the horn's full-wave check
  DishResult simulated;  // its simulated pattern in the dish, the feed's place sought
  // The simulated pattern with the feed where the prediction places it: what
  // a feed built and placed by the prediction gives.
  DishResult simulated_at_place;
};

// The request of the chosen feed's check: its run, design, S, plan and
// flags (the caller adds the mesh and the horn's name). A failure when no
// designed horn is chosen.
Status dish_verify_request(const DishReport& report, VerifyRequest* request);

// The simulated cuts of `check` (aperture_cuts) as the feed's profile, its
// total power from the run's directivity.
Status simulated_profile(const VerifyResult& check, FeedProfile* profile);

// `check` of the chosen feed in the report's dish.
Status verified_dish(const DishReport& report, const VerifyResult& check, DishVerify* out);

// Runs `request` (see dish_verify_request) and puts its pattern in the dish.
Status dish_verify(Env& env, ProcessRunner& processes, Clock& clock, const DishReport& report,
                   const VerifyRequest& request, const VerifyWatch& watch, DishVerify* out);

}  // namespace zolv

#endif  // ZOLV_DISH_DISH_VERIFY_H_
