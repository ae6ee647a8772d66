#include "analysis/circular_modes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/circular_profile.h"
#include "tables/circular_guides.h"
#include "tables/waveguides.h"

namespace zolv {
namespace {

// The projections of tests/reference/circular_pattern.py (scipy's quad of
// the same mode fields) for steps of radius ratio r1 / r2.
TEST(CircularModes, StepRatioIsTheIndependentProjection) {
  const struct { double ratio, alpha; } cases[] = {{0.5, 0.95516}, {0.7, 0.56140}, {0.9, 0.17000}};
  for (const auto& c : cases) EXPECT_NEAR(step_tm11_ratio(c.ratio * 2.5, 2.5), c.alpha, 2e-4);
}

// A dual-mode wall's ratio turns by (beta_TE11 - beta_TM11) times the
// length of a straight section beyond the step, and vanishes when TM11 is
// cut off at the step.
TEST(CircularModes, RatioTurnsAlongThePhasingSection) {
  const double wl = 3;
  const double r2 = 2.2;
  const double dbeta = mode_beta(kTe11Root, r2, wl) - mode_beta(kTm11Root, r2, wl);
  const CircularHorn bare = dual_mode_horn(10, 3.0, {1.5, r2}, 0, r2, INFINITY);
  const CircularHorn long_one = dual_mode_horn(10, 3.0, {1.5, r2}, 2.0, r2, INFINITY);
  const std::complex<double> a0 = tm11_ratio(bare, wl);
  const std::complex<double> a1 = tm11_ratio(long_one, wl);
  EXPECT_NEAR(std::abs(a0), std::fabs(step_tm11_ratio(1.5, r2)), 1e-12);
  EXPECT_NEAR(std::arg(a1 / a0), std::remainder(dbeta * 2.0, 2 * std::numbers::pi), 1e-3);
  EXPECT_EQ(tm11_ratio(long_one, 2 * std::numbers::pi * r2 / kTm11Root * 1.01),
            std::complex<double>(0));
}

// Balanced slots leave no unbalanced part; a quarter-wave slot at a large
// radius is balanced; a slot shallower than balanced gives a positive F.
TEST(CircularModes, DepartureFromTheBalancedHybrid) {
  const double wl = 3;
  EXPECT_NEAR(balanced_slot_depth(1000, wl), wl / 4, 1e-4);
  EXPECT_GT(balanced_slot_depth(1, wl), wl / 4);
  const CircularHorn h = corrugated_horn(kLightCmPerNs / 3, 1.6, 6, 24);
  EXPECT_LT(std::abs(corrugation_departure(h, wl)), 1e-12);
  EXPECT_GT(std::real(corrugation_departure(h, wl * 1.1)), 0);
  EXPECT_LT(std::real(corrugation_departure(h, wl / 1.1)), 0);
  CircularHorn smooth = h;
  smooth.slots.clear();
  EXPECT_EQ(corrugation_departure(smooth, wl), std::complex<double>(1));
}

}  // namespace
}  // namespace zolv
