#include "analysis/circular_modes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "analysis/circular_profile.h"
#include "tables/circular_guides.h"
#include "tables/waveguides.h"

namespace zolv {
namespace {

// The mode matching of tests/reference/step_modes.py (the fields by
// quadrature, both conditions one system) with the same modes: the steps of
// the dual-mode horns of 20 and 55 degrees at 10.4 GHz as the projection
// sized them, a wide and a narrow step, and one whose TM11 is cut off.
TEST(CircularModes, StepIsTheIndependentModeMatching) {
  // Radii, GHz, then the real and imaginary parts of TE11, TM11 / TE11 and
  // the reflected TE11.
  const struct {
    double r1, r2, ghz, te_re, te_im, ratio_re, ratio_im, back_re, back_im;
  } cases[] = {
      {1.5624907329394047, 2.1019493753227203, 10.4, 0.618512256, -0.019920815, 0.462746902,
       0.160111421, -0.022087097, -0.017567318},
      {1.4092273030354274, 1.9050698673225859, 10.4, 0.589390358, -0.042119187, 0.369737824,
       0.247769273, -0.063243059, -0.054816822},
      {1.25, 2.5, 10.4, 0.307877941, -0.002801136, 0.949285707, 0.055659636, -0.011194948,
       0.007789978},
      {1.75, 2.5, 10.4, 0.576185551, -0.022752132, 0.561168060, 0.027350452, 0.022853115,
       -0.024448540},
      {1.0, 1.3, 14.0, 0.707924622, -0.106371871, 0.103486238, -0.000744345, 0.052164940,
       -0.152035469},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r1);
    const double wl = kLightCmPerNs / c.ghz;
    const StepModes s = step_modes(c.r1, c.r2, wl);
    using C = std::complex<double>;
    EXPECT_LT(std::abs(s.te11 - C(c.te_re, c.te_im)), 1e-8);
    EXPECT_LT(std::abs(s.reflected - C(c.back_re, c.back_im)), 1e-8);
    EXPECT_LT(std::abs(step_tm11_ratio(c.r1, c.r2, wl) - C(c.ratio_re, c.ratio_im)), 1e-8);
  }
}

// Where only TE11 travels in the narrow guide and TE11 and TM11 in the wide
// one, the step loses nothing: their powers, each mode's |amplitude|^2 times
// its admittance and its field's square over its face (of Ey 1/2 on the
// axis: r^2 / 2 (1 - 1 / x'^2) J1(x')^2 for TE11, r^2 / 2 J1'(x)^2 for TM11),
// add up to the arriving one. The ratio holds to 1e-4 at twice the modes;
// no step leaves TE11 as it came.
TEST(CircularModes, StepConservesPowerAndConverges) {
  const double wl = kLightCmPerNs / 10.4;
  const double k = 2 * std::numbers::pi / wl;
  const auto te_power = [&](double r) {
    const double x = kTe11Root, kc = x / r;
    return std::sqrt(1 - kc * kc / (k * k)) * r * r / 2 * (1 - 1 / (x * x)) *
           std::pow(::jn(1, x), 2);
  };
  const auto tm_power = [&](double r) {
    const double x = kTm11Root, kc = x / r;
    const double jp = (::j0(x) - ::jn(2, x)) / 2;
    return 1 / std::sqrt(1 - kc * kc / (k * k)) * r * r / 2 * jp * jp;
  };
  const struct {
    double r1, r2;
  } steps[] = {{1.5625, 2.1019}, {1.4092, 1.9051}, {1.2, 2.4}, {1.7, 1.95}};
  for (const auto& c : steps) {
    SCOPED_TRACE(c.r1);
    const StepModes s = step_modes(c.r1, c.r2, wl);
    const double out = std::norm(s.reflected) * te_power(c.r1) +
                       std::norm(s.te11) * te_power(c.r2) + std::norm(s.tm11) * tm_power(c.r2);
    EXPECT_NEAR(out / te_power(c.r1), 1, 1e-9);
    const StepModes finer = step_modes(c.r1, c.r2, wl, 2 * kStepModes);
    EXPECT_LT(std::abs(finer.tm11 / finer.te11 - s.tm11 / s.te11), 1e-4);
  }
  const StepModes none = step_modes(2.0, 2.0, wl);
  EXPECT_LT(std::abs(none.te11 - 1.0), 1e-12);
  EXPECT_LT(std::abs(none.tm11), 1e-12);
  EXPECT_LT(std::abs(none.reflected), 1e-12);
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
  EXPECT_LT(std::abs(a0 - step_tm11_ratio(1.5, r2, wl)), 1e-12);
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
