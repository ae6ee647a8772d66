#include "verify/circular_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/circular_pattern.h"

namespace zolv {
namespace {

// A run whose far field is the prediction itself, the E plane moved by
// `e_shift_db`, with the 45-degree plane's co- and cross-polar parts.
SimulatedHorn predicted_run(const CircularDesign& d, double e_shift_db) {
  const CircularAperture ap = circular_aperture(d.horn, d.wl_cm);
  SimulatedHorn sim;
  for (int k = 0; k <= 180; ++k) {
    const double deg = 0.5 * k, t = deg * std::numbers::pi / 180;
    sim.theta_deg.push_back(deg);
    sim.h_db.push_back(20 * std::log10(std::abs(circular_field_at(ap, t, 0).co)));
    sim.e_db.push_back(20 *
                           std::log10(std::abs(circular_field_at(ap, t, std::numbers::pi / 2).co)) +
                       (k == 0 ? 0 : e_shift_db));
    const HornField diagonal = circular_field_at(ap, t, std::numbers::pi / 4);
    sim.diagonal_co.push_back(diagonal.co);
    sim.diagonal_cross.push_back(diagonal.cross);
  }
  return sim;
}

// The check reads the run at the design angle, where the taper is crossed
// and where the 45-degree cross-polar peaks, and judges each plane by the
// reach it is given.
TEST(CircularCheckTest, SetsTheRunBesideThePredictionPlaneByPlane) {
  CircularTargets t;
  t.family = HornFamily::kConical;
  t.freq_ghz = 10.4;
  t.guide_diameter_cm = 2.0;
  t.guide_label = "typed 2 cm";
  t.taper_db = 12;
  t.angle_deg = 20;
  CircularDesign d;
  ASSERT_TRUE(design_circular(t, &d).ok());
  const CircularCheck c = check_circular_horn(d, predicted_run(d, -1), {0.16, 0.51});
  EXPECT_EQ(c.et_db, 12);
  EXPECT_EQ(c.h.design_deg, 20);
  EXPECT_NEAR(c.h.simulated_at_design, c.h.predicted_at_design, 0.01);
  EXPECT_NEAR(c.e.simulated_at_design, c.e.predicted_at_design - 1, 0.01);
  EXPECT_NEAR(c.h.simulated_taper_deg, c.h.predicted_taper_deg, 0.05);
  EXPECT_LT(c.e.simulated_taper_deg, c.e.predicted_taper_deg);
  EXPECT_NEAR(c.simulated_cross_db, c.predicted_cross_db, 0.01);
  EXPECT_NEAR(c.simulated_cross_deg, c.predicted_cross_deg, 0.5);
  EXPECT_LT(c.predicted_cross_db, -10);
  EXPECT_EQ(c.verdict.h.code, VerdictCode::kAgrees);
  EXPECT_EQ(c.verdict.e.code, VerdictCode::kDiffers);
  EXPECT_NEAR(c.verdict.e.difference_db, -1, 0.01);
  EXPECT_EQ(c.predicted_directivity_dbi, d.directivity_dbi);
}

}  // namespace
}  // namespace zolv
