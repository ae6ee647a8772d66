#include "dish/dish_verify.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "dish/chosen_horn_fixture.h"
#include "dish/dish_choice.h"
#include "dish/horn_feed.h"
#include "tables/waveguides.h"

namespace zolv {
namespace {

// A run whose far field is the chosen horn's own aperture integral, as the
// engine gives it: cuts to 90 degrees relative to boresight, the phase about
// the model's origin `z_cm` behind the aperture, the 45 degree plane with its
// cross-polar part, and the directivity over the whole sphere.
VerifyResult canned_run(const DishReport& report, double z_cm) {
  const DishRow& row = report.rows[*report.chosen];
  const HornFeed feed = horn_feed(report.runs[row.run].setup, row.stored);
  const AperturePattern pattern = aperture_pattern(feed.aperture);
  const double freq_hz = 10.4e9;
  const double k = 2 * std::numbers::pi / (kLightMetresPerSecond / freq_hz * 100);
  const double rad = std::numbers::pi / 180;
  const std::complex<double> boresight = horn_field(pattern, 0, 0).co;
  VerifyResult result;
  HornCheck& check = result.check;
  check.aperture_z_cm = z_cm;
  check.h.simulated_phase_centre_cm = feed.centre_h_cm.value_or(NAN);
  check.e.simulated_phase_centre_cm = feed.centre_e_cm.value_or(NAN);
  SimulatedHorn& sim = check.simulated;
  for (int i = 0; i <= 180; ++i) {
    const double theta = 0.5 * i;
    // The aperture's field seen from the origin behind it.
    const std::complex<double> turn = std::polar(1.0, k * z_cm * (std::cos(theta * rad) - 1));
    sim.theta_deg.push_back(theta);
    const std::complex<double> h = horn_field(pattern, theta * rad, 0).co / boresight * turn;
    const std::complex<double> e = horn_field(pattern, theta * rad, 90 * rad).co / boresight * turn;
    const HornField d = horn_field(pattern, theta * rad, 45 * rad);
    sim.h_db.push_back(20 * std::log10(std::abs(h)));
    sim.h_phase.push_back(std::arg(h));
    sim.e_db.push_back(20 * std::log10(std::abs(e)));
    sim.e_phase.push_back(std::arg(e));
    sim.diagonal_co.push_back(d.co / boresight * turn);
    sim.diagonal_cross.push_back(d.cross / boresight * turn);
  }
  sim.directivity_dbi = *row.result.feed_directivity_dbi;
  result.cuts = aperture_cuts(check.simulated, check.aperture_z_cm, freq_hz);
  return result;
}

// A run that gives the predicted pattern back gives the predicted dish, in
// each kind of dish, wherever the model's origin lies: the cuts are referred
// to the aperture, and the power behind the horn (beyond the cuts' 90
// degrees) is counted from the run's directivity; its phase centres are
// the run's.
TEST(DishVerify, ARunOfThePredictedPatternGivesThePredictedDish) {
  const struct {
    const char* name;
    Reflector reflector;
    double tolerance;  // of an efficiency; a tenth of it in dB of directivity
  } cases[] = {
      {"prime focus", {0.45f, 60, {}, {}, {}}, 2e-3},
      // The run has the cuts of 0, 45 and 90 degrees alone, the prediction
      // more: across the offset's tilted cone the field between them is
      // interpolated.
      {"offset", {0.6f, 60, 10.0f, {}, {}}, 6e-3},
      {"cassegrain", {0.45f, 60, {}, 3.0f, {}}, 2e-3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DishReport report = chosen_horn(c.reflector);
    ASSERT_TRUE(report.chosen);
    const DishResult& predicted = report.rows[*report.chosen].result;
    ASSERT_TRUE(predicted.efficiency);
    for (const double z_cm : {0.0, 4.7}) {
      DishVerify v;
      ASSERT_TRUE(verified_dish(report, canned_run(report, z_cm), &v).ok());
      for (const DishResult* r : {&v.simulated, &v.simulated_at_place}) {
        ASSERT_TRUE(r->efficiency) << r->why_none;
        EXPECT_NEAR(r->efficiency->aperture, predicted.efficiency->aperture, c.tolerance);
        EXPECT_NEAR(r->efficiency->spillover, predicted.efficiency->spillover, c.tolerance);
        EXPECT_NEAR(r->efficiency->phase, predicted.efficiency->phase, c.tolerance);
        EXPECT_NEAR(r->efficiency->polarisation, predicted.efficiency->polarisation, c.tolerance);
        EXPECT_NEAR(*r->directivity_dbi, *predicted.directivity_dbi, 10 * c.tolerance);
        // The run's phase centres, here the tables' own.
        EXPECT_EQ(r->centre_h_cm, predicted.centre_h_cm);
        EXPECT_EQ(r->centre_e_cm, predicted.centre_e_cm);
      }
      EXPECT_EQ(v.simulated_at_place.feed_distance_cm, predicted.feed_distance_cm);
      EXPECT_NEAR(*v.simulated.feed_distance_cm, *predicted.feed_distance_cm, 0.05);
    }
  }
}

// Without the run's directivity the cuts' own power counts, which misses
// what lies behind the horn: the spillover is then an upper bound.
TEST(DishVerify, TheCutsAloneMissThePowerBehindTheHorn) {
  const DishReport report = chosen_horn({0.45f, 60, {}, {}, {}});
  VerifyResult run = canned_run(report, 0);
  FeedProfile with_sphere, cuts_alone;
  ASSERT_TRUE(simulated_profile(run, &with_sphere).ok());
  run.check.simulated.directivity_dbi = NAN;
  ASSERT_TRUE(simulated_profile(run, &cuts_alone).ok());
  EXPECT_LT(cuts_alone.total, with_sphere.total);
}

// The check is of the chosen row's horn as designed for the dish; without
// one there is nothing to check.
TEST(DishVerify, TheRequestIsTheChosenHorn) {
  DishReport report = chosen_horn({0.45f, 60, {}, {}, {}});
  ASSERT_TRUE(report.chosen);
  const DishRow& row = report.rows[*report.chosen];
  VerifyRequest request;
  ASSERT_TRUE(dish_verify_request(report, &request).ok());
  EXPECT_EQ(request.chosen.s, row.s);
  EXPECT_EQ(request.chosen.plan, DesignPlan::kExact);
  EXPECT_EQ(request.chosen.run.in.et, 12.0f);
  EXPECT_EQ(request.chosen.design.horn.d1, row.design->horn.d1);
  report.chosen.reset();
  EXPECT_FALSE(dish_verify_request(report, &request).ok());
  DishVerify v;
  EXPECT_FALSE(verified_dish(report, VerifyResult(), &v).ok());
}

}  // namespace
}  // namespace zolv
