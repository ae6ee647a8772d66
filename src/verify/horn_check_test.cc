/*
 * Checks check_horn against a simulation made from the prediction itself, so both sides must agree
 * at the design angle.
 */
#include "verify/horn_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "design/horn_line.h"
#include "design/optimum_gain.h"

namespace zolv {
namespace {

// The optimum-gain horn asks no taper: it is checked where its own prediction
// falls 10 dB. A simulation equal to the prediction lands on that level.
TEST(HornCheck, AHornWithoutTaperIsCheckedAtItsPredictedTenDecibelAngles) {
  // No taper is set, which sends check_horn to its 10 dB fallback.
  DesignInputs in;
  in.f = 10;
  in.a = 2.286f;
  in.b = 1.016f;
  const DesignSetup setup = optimum_gain_setup(in);
  const OptimumGainResult gain = optimum_gain_horn(20, setup.wl, in.a, in.b);
  ASSERT_TRUE(gain.horn);
  const std::optional<HornDesign> d = optimum_gain_design(setup, *gain.horn);
  ASSERT_TRUE(d);
  const RadiationPattern predicted = radiation_pattern(setup, stored_horn(d->horn), 0.5f);
  SimulatedHorn sim;
  // Stops at the shorter plane, because both cuts share one list of angles.
  for (std::size_t k = 0; k < predicted.h.points.size() && k < predicted.e.points.size(); ++k) {
    sim.theta_deg.push_back(predicted.h.points[k].degrees);
    // A level the tables lack becomes -99 dB, far below the crossing. The phases stay empty, so no
    // simulated phase centre is computed.
    sim.h_db.push_back(predicted.h.points[k].level.value_or(-99.0f));
    sim.e_db.push_back(predicted.e.points[k].level.value_or(-99.0f));
  }
  const HornCheck c = check_horn(setup, d->horn, sim);
  EXPECT_EQ(c.et, kUntaperedCheckDb);
  for (const PlaneCheck* p : {&c.h, &c.e}) {
    EXPECT_GT(p->design_deg, 5) << upper_letter(p->plane);
    EXPECT_LT(p->design_deg, 40) << upper_letter(p->plane);
    EXPECT_NEAR(p->predicted_at_design, -10, 0.05) << upper_letter(p->plane);
    EXPECT_NEAR(p->simulated_at_design, -10, 0.05) << upper_letter(p->plane);
    // Both angles come from the same search over equal levels, hence the tight tolerance.
    EXPECT_NEAR(p->simulated_taper_deg, p->design_deg, 0.01) << upper_letter(p->plane);
  }
}

}  // namespace
}  // namespace zolv
