#include "analysis/circular_pattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/circular_modes.h"

namespace zolv {
namespace {

constexpr double kPiP = std::numbers::pi;
constexpr double kWl = 3;  // cm; the cases are in wavelengths

CircularAperture aperture_of(HornFamily family, double a_wl, double slant_wl, double alpha = 0) {
  CircularAperture ap;
  ap.family = family;
  ap.radius_cm = a_wl * kWl;
  ap.apex_cm = std::isinf(slant_wl) ? slant_wl : std::sqrt(slant_wl * slant_wl - a_wl * a_wl) * kWl;
  ap.wl_cm = kWl;
  ap.tm11_ratio = alpha;
  return ap;
}

double db(std::complex<double> v) { return 20 * std::log10(std::abs(v)); }
double deg(std::complex<double> v) { return std::arg(v) * 180 / kPiP; }

// Aperture theory's in-phase efficiencies: TE11 0.837, HE11 0.692.
TEST(CircularPattern, InPhaseEfficienciesAreTheTextbooks) {
  EXPECT_NEAR(circular_aperture_efficiency(aperture_of(HornFamily::kConical, 3, INFINITY)), 0.8368,
              1e-4);
  EXPECT_NEAR(circular_aperture_efficiency(aperture_of(HornFamily::kCorrugated, 3, INFINITY)),
              0.6917, 1e-4);
  // The sphere's directivity approaches it: within 1 % at 6 wavelengths across.
  const AperturePattern p = circular_pattern(aperture_of(HornFamily::kCorrugated, 3, INFINITY));
  const double ka = 2 * kPiP * 3;
  EXPECT_NEAR(std::pow(10, aperture_directivity_dbi(p) / 10) / (ka * ka), 0.6917, 0.007);
}

// The numbers of tests/reference/circular_pattern.py, a two-dimensional
// aperture integration with the true path from the apex, at angles down
// the back: levels (dB) and phases (deg) of the H, E and 45-degree planes
// and the 45-degree plane's cross-polar level. Its corrugated horn of
// radius 2 and slant 8 falls to -13.105 dB at 20 degrees (-13.191 with the
// quadratic phase of the textbook's anchor, -13.2) and its -10 dB
// half-width is 17.400 degrees with either.
struct Row {
  double deg, h_db, h_ph, e_db, e_ph, d_db, d_ph, x_db;
};
struct Case {
  HornFamily family;
  double a, slant, alpha, dbi;
  std::vector<Row> rows;
};

TEST(CircularPattern, FieldIsTheIndependentIntegrations) {
  const Case cases[] = {
      {HornFamily::kConical,
       1.2,
       4,
       0,
       16.4616,
       {{10, -1.2716, 1.45, -1.9451, 3.43, -1.6031, 2.40, -29.0492},
        {20, -5.1645, 6.71, -8.1949, 19.77, -6.6031, 12.11, -20.2759},
        {30, -11.9308, 20.41, -15.9701, 83.88, -15.0385, 44.11, -18.7430},
        {45, -23.3385, 94.62, -16.9127, 146.67, -20.3453, 130.45, -24.8664},
        {90, -34.0648, 172.27, -31.5416, -64.43, -38.8800, -111.12, -33.7957},
        {150, -34.8087, 20.41, -38.8480, 83.88, -37.9164, 44.11, -41.6209}}},
      {HornFamily::kDualMode,
       1.5,
       6,
       0.45,
       17.7625,
       {{10, -1.9381, 2.76, -2.0256, 3.62, -1.9820, 3.19, -42.8486},
        {20, -8.0232, 14.32, -8.1149, 17.88, -8.0731, 16.09, -38.0893},
        {30, -18.0827, 55.97, -17.0680, 54.51, -17.5613, 55.20, -42.0388},
        {45, -24.2463, 144.60, -30.6061, 119.44, -27.0412, 136.50, -34.6947},
        {120, -45.0024, -156.93, -48.3858, -71.58, -49.0674, -124.31, -49.7232}}},
      {HornFamily::kCorrugated,
       2,
       8,
       0,
       19.7998,
       {{10, -3.2319, 6.54, -3.2319, 6.54, -3.2319, 6.54, -240},
        {20, -13.1053, 40.83, -13.1053, 40.83, -13.1053, 40.83, -240},
        {30, -21.1644, 121.85, -21.1644, 121.85, -21.1644, 121.85, -240},
        {60, -39.3522, -31.10, -39.3522, -31.10, -39.3522, -31.10, -240}}},
      {HornFamily::kCorrugated,
       0.7,
       1.4,
       0,
       10.9079,
       {{45, -8.2242, 11.86, -8.2242, 11.86, -8.2242, 11.86, -240},
        {90, -20.6287, 36.49, -20.6287, 36.49, -20.6287, 36.49, -240},
        {150, -26.7769, 5.00, -26.7769, 5.00, -26.7769, 5.00, -240}}},
  };
  for (const Case& c : cases) {
    const CircularAperture ap = aperture_of(c.family, c.a, c.slant, c.alpha);
    const AperturePattern p = circular_pattern(ap);
    EXPECT_NEAR(aperture_directivity_dbi(p), c.dbi, 0.01) << c.a;
    for (const Row& r : c.rows) {
      const double t = r.deg * kPiP / 180;
      const struct {
        double phi, level, phase;
      } planes[] = {{0, r.h_db, r.h_ph}, {90, r.e_db, r.e_ph}, {45, r.d_db, r.d_ph}};
      for (const auto& pl : planes) {
        const HornField f = horn_field(p, t, pl.phi * kPiP / 180);
        EXPECT_NEAR(db(f.co), pl.level, pl.level > -30 ? 0.01 : 0.05) << c.a << " " << r.deg;
        EXPECT_NEAR(deg(f.co), pl.phase, 0.2) << c.a << " " << r.deg << " " << pl.phi;
        const HornField at = circular_field_at(ap, t, pl.phi * kPiP / 180);
        EXPECT_NEAR(db(at.co), pl.level, 0.01) << c.a << " " << r.deg;
      }
      const double cross = db(horn_field(p, t, kPiP / 4).cross);
      if (r.x_db > -200) {
        EXPECT_NEAR(cross, r.x_db, 0.05) << c.a << " " << r.deg;
      } else {
        EXPECT_LT(cross, -200) << c.a << " " << r.deg;
      }
    }
  }
}

// The dual-mode anchors of aperture theory (and of the reference script's
// two-dimensional integration: 0.4818 and 0.4095): an in-phase aperture of
// radius 1.5 wavelengths has equal -10 dB half-widths at alpha 0.48 and its
// least 45-degree cross-polar at 0.41; the ratio that zeroes the E-plane
// wall field, 0.785, widens the E plane past the H plane.
TEST(CircularPattern, DualModeRatiosOfEqualWidthsAndLeastCrossPolar) {
  const auto half_width = [](double alpha, double phi) {
    const CircularAperture ap = aperture_of(HornFamily::kDualMode, 1.5, INFINITY, alpha);
    double lo = 0.01, hi = 1.0;
    for (int i = 0; i < 50; ++i) {
      const double m = (lo + hi) / 2;
      (db(circular_field_at(ap, m, phi).co) > -10 ? lo : hi) = m;
    }
    return lo * 180 / kPiP;
  };
  EXPECT_NEAR(half_width(0.4818, kPiP / 2), half_width(0.4818, 0), 0.02);
  EXPECT_GT(half_width(0.785, kPiP / 2), half_width(0.785, 0) + 1);
  double least = 0, best = 1e9;
  for (double alpha = 0.30; alpha <= 0.55; alpha += 0.005) {
    const double x =
        circular_cross_peak_db(aperture_of(HornFamily::kDualMode, 1.5, INFINITY, alpha));
    if (x < best) best = x, least = alpha;
  }
  EXPECT_NEAR(least, 0.41, 0.01);
}

// The cross-polar's sign is Ludwig's: at phi 45 it is -H C2, and E - H of the
// principal planes is -2 H C2.
TEST(CircularPattern, CrossPolarIsHalfTheDifferenceOfThePlanes) {
  const AperturePattern p = circular_pattern(aperture_of(HornFamily::kConical, 1.2, 4));
  const double t = 0.5;
  const std::complex<double> h = horn_field(p, t, 0).co;
  const std::complex<double> e = horn_field(p, t, kPiP / 2).co;
  EXPECT_LT(std::abs(horn_field(p, t, kPiP / 4).cross - (e - h) / 2.0), 1e-12);
  EXPECT_EQ(horn_field(p, t, 0).cross, std::complex<double>(0));
}

// A point source's far field has its phase centre where the aperture's
// spherical phase comes from when the aperture is wide: behind it by about
// the apex distance for a slant long against the radius, and in the
// aperture when it is in phase.
TEST(CircularPattern, PhaseCentreOfTheFlareAndOfAnInPhaseAperture) {
  const CircularPhaseCentre flat =
      circular_phase_centre(aperture_of(HornFamily::kCorrugated, 3, INFINITY), 0, 0.2);
  EXPECT_NEAR(flat.fit_cm, 0, 0.01 * kWl);
  EXPECT_NEAR(flat.axis_cm, 0, 0.01 * kWl);
  // A corrugated horn of large phase error radiates from near its apex.
  const CircularAperture deep = aperture_of(HornFamily::kCorrugated, 4, 6);
  const CircularPhaseCentre c = circular_phase_centre(deep, 0, 0.5);
  EXPECT_GT(c.fit_cm, 0.5 * deep.apex_cm);
  EXPECT_LT(c.fit_cm, 1.1 * deep.apex_cm);
}

}  // namespace
}  // namespace zolv
