#include "analysis/aperture_pattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace zolv {
namespace {

constexpr double kPiT = std::numbers::pi;

// An aperture far from its apexes is in phase: its sides' patterns are the
// textbook's cos(pi a u) / (1 - (2 a u)^2) (the cosine) and sin(pi b u) /
// (pi b u) (uniform), a and b the sides in wavelengths, u the sine, and
// its directivity over the sphere, by a two-dimensional Gauss-Legendre
// quadrature of the same Huygens field in numpy (tests/reference/
// aperture_dish.py), 29.157 dBi: 0.046 dB above the 4 pi (8 / pi^2) a b of
// aperture theory, which leaves out the element's own pattern.
TEST(AperturePattern, InPhaseApertureIsTheTextbooks) {
  const double a = 10;
  const double b = 8;
  const AperturePattern p = aperture_pattern({a * 3, b * 3, 1e9, 1e9, 3});
  for (double deg : {0.0, 2.0, 5.0, 7.5, 11.0, 20.0, 40.0, 70.0}) {
    const double t = deg * kPiT / 180;
    const double u = std::sin(t);
    const double x = 2 * a * u;
    const double h = std::fabs(x - 1) < 1e-12 ? kPiT / 4 : std::cos(kPiT * a * u) / (1 - x * x);
    const double e = u == 0 ? 1 : std::sin(kPiT * b * u) / (kPiT * b * u);
    const double huygens = (1 + std::cos(t)) / 2;
    EXPECT_NEAR(std::real(horn_field(p, t, 0).co), h * huygens, 2e-4) << deg;
    EXPECT_NEAR(std::real(horn_field(p, t, kPiT / 2).co), e * huygens, 2e-4) << deg;
    EXPECT_EQ(horn_field(p, t, 1.0).cross, std::complex<double>(0)) << deg;
  }
  EXPECT_NEAR(aperture_directivity_dbi(p), 29.157, 0.005);
}

// An E-plane flare whose edge lies half a wavelength behind the centre (S =
// 0.5) fills the first null of the in-phase side's pattern (u = 1 / b, b in
// wavelengths); the H plane, in phase, keeps the in-phase pattern.
TEST(AperturePattern, PhaseErrorFillsTheNulls) {
  const double wl = 3;
  const double b = 6 * wl;
  // Apex at R with (sqrt(R^2 + (b/2)^2) - R) = wl / 2.
  const double half = b / 2;
  const double apex = (half * half - wl * wl / 4) / wl;
  const AperturePattern flared = aperture_pattern({2 * wl, b, 1e9, apex, wl});
  const AperturePattern flat = aperture_pattern({2 * wl, b, 1e9, 1e9, wl});
  const double null = std::asin(wl / b);
  EXPECT_LT(std::abs(horn_field(flat, null, kPiT / 2).co), 1e-3);
  EXPECT_GT(20 * std::log10(std::abs(horn_field(flared, null, kPiT / 2).co)), -10);
  // The H plane has no phase error: the same cut as the flat horn's.
  EXPECT_NEAR(std::abs(horn_field(flared, 0.4, 0).co), std::abs(horn_field(flat, 0.4, 0).co), 1e-9);
}

TEST(AperturePattern, FeedCutsReachTheBackAndMatchTheField) {
  const AperturePattern p = aperture_pattern({6, 4.5, 20, 15, 3});
  const std::vector<PatternCut> cuts = feed_cuts(p, 0.5);
  // A side of 2 wavelengths: the fewest cuts, phi every 15 degrees.
  ASSERT_EQ(cuts.size(), 7u);
  for (const PatternCut& c : cuts) {
    ASSERT_EQ(c.theta_deg.size(), 361u);
    EXPECT_EQ(c.theta_deg.back(), 180);
    EXPECT_NEAR(std::abs(c.co.back()), 0, 1e-12);
    EXPECT_EQ(c.co[40], horn_field(p, 20 * kPiT / 180, c.phi_deg * kPiT / 180).co);
  }
  EXPECT_EQ(cuts[0].co[0], std::complex<double>(1));
}

// The cuts' step halves with each doubling of the longer side beyond 6
// wavelengths; the phi cuts number three a wavelength of it, six at least.
TEST(AperturePattern, CutsFollowTheSize) {
  struct Case {
    double side_wl, step;
    int intervals;
  };
  const Case cases[] = {{1, 0.5, 6}, {6, 0.5, 18}, {7.4, 0.25, 23}, {15, 0.125, 45}};
  for (const Case& c : cases) {
    const AperturePattern p = aperture_pattern({c.side_wl * 3, 3, 100, 100, 3});
    EXPECT_EQ(feed_cut_step(p), c.step) << c.side_wl;
    EXPECT_EQ(phi_intervals(p), c.intervals) << c.side_wl;
  }
}

}  // namespace
}  // namespace zolv
