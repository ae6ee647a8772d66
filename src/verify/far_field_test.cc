#include "verify/far_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "base/pattern_cut.h"
#include "synthetic_far_field.h"

namespace zolv {
namespace {

std::vector<double> steps(double from, double to, double step) {
  std::vector<double> v;
  for (int k = 0; from + k * step <= to + 1e-9; ++k) v.push_back(from + k * step);
  return v;
}

double sinc(double x) { return x == 0 ? 1 : std::sin(x) / x; }

// The power of sinc^2(kR u) over the sphere, u the cosine to a line of length
// 2R through the centre: 2 pi times its integral over u from -1 to 1, by
// Simpson's rule on a fine grid.
double line_source_power(double k_radius) {
  constexpr int kSteps = 200000;
  double sum = 0;
  for (int i = 0; i <= kSteps; ++i) {
    const double u = -1 + 2.0 * i / kSteps, f = sinc(k_radius * u) * sinc(k_radius * u);
    sum += f * (i == 0 || i == kSteps ? 1 : i % 2 == 1 ? 4 : 2);
  }
  return 2 * std::numbers::pi * sum * (2.0 / kSteps) / 3;
}

// Known patterns on the grid for their sources' size: the dipole's power is
// a low polynomial and comes out exact; a line source of 2R, its pattern as
// rich as a source of radius R can make it, along the axis (what the theta
// nodes must hold) and across it (the phi steps too).
TEST(FarField, DirectivityOfKnownPatternsOnThePowerGrid) {
  struct Case {
    const char* name;
    double k_radius;
    std::function<double(double, double)> amplitude;
    double dbi;
  };
  const double rad = std::numbers::pi / 180, kr = 20;
  const Case cases[] = {
      {"isotropic", 1, [](double, double) { return 1.0; }, 0.0},
      // A short dipole along x: D = 1.5, the peak off the axis on phi = 90.
      {"dipole", 1,
       [&](double t, double p) {
         const double st = std::sin(t * rad), cp = std::cos(p * rad);
         return std::sqrt(std::max(0.0, 1 - st * st * cp * cp));
       },
       10 * std::log10(1.5)},
      {"line along the axis", kr, [&](double t, double) { return sinc(kr * std::cos(t * rad)); },
       10 * std::log10(4 * std::numbers::pi / line_source_power(kr))},
      {"line across the axis", kr,
       [&](double t, double p) { return sinc(kr * std::sin(t * rad) * std::cos(p * rad)); },
       10 * std::log10(4 * std::numbers::pi / line_source_power(kr))},
  };
  for (const Case& c : cases) {
    const PowerGrid grid = power_grid(c.k_radius);
    SyntheticFarField sphere_file(grid.theta_deg, grid.phi_deg, c.amplitude);
    SyntheticFarField cuts_file(steps(0, 90, 0.5), {0, 90, 45}, c.amplitude);
    FarField sphere, cuts;
    ASSERT_TRUE(read_far_field(sphere_file.bytes(), "sphere.h5", &sphere).ok()) << c.name;
    ASSERT_TRUE(read_far_field(cuts_file.bytes(), "cuts.h5", &cuts).ok()) << c.name;
    // The files hold floats: a few in 1e7.
    EXPECT_NEAR(directivity_dbi(cuts, sphere_power(sphere)), c.dbi, 1e-4) << c.name;
  }
  // A file on another grid, 2 by 3 degrees, is summed by the trapezoid rule,
  // to hundredths on these patterns.
  for (const Case& c : cases) {
    if (c.k_radius > 1) continue;
    SyntheticFarField other(steps(0, 180, 2), steps(0, 90, 3), c.amplitude);
    SyntheticFarField cuts_file(steps(0, 90, 0.5), {0, 90, 45}, c.amplitude);
    FarField sphere, cuts;
    ASSERT_TRUE(read_far_field(other.bytes(), "sphere.h5", &sphere).ok()) << c.name;
    ASSERT_TRUE(read_far_field(cuts_file.bytes(), "cuts.h5", &cuts).ok()) << c.name;
    EXPECT_NEAR(directivity_dbi(cuts, sphere_power(sphere)), c.dbi, 0.03) << c.name;
  }
}

// The grid grows with the sources' size, to the 91 by 31 directions of the
// earlier fixed grid; theta spans the sphere, phi the quarter.
TEST(FarField, PowerGridGrowsWithTheSourcesUpToTheEarlierGrid) {
  const struct {
    double k_radius;
    size_t theta, phi;
  } cases[] = {{1, 7, 5}, {20.1, 27, 15}, {11.4, 18, 10}, {200, 91, 31}};
  for (const auto& c : cases) {
    const PowerGrid g = power_grid(c.k_radius);
    EXPECT_EQ(g.theta_deg.size(), c.theta) << c.k_radius;
    EXPECT_EQ(g.phi_deg.size(), c.phi) << c.k_radius;
    EXPECT_TRUE(std::is_sorted(g.theta_deg.begin(), g.theta_deg.end()));
    EXPECT_GT(g.theta_deg.front(), 0);
    EXPECT_LT(g.theta_deg.back(), 180);
    EXPECT_EQ(g.phi_deg.front(), 0);
    EXPECT_EQ(g.phi_deg.back(), 90);
  }
}

TEST(FarField, GaussLegendreIntegratesPolynomialsToTwiceItsNodesLessOne) {
  for (int n : {1, 2, 5, 29}) {
    std::vector<double> x, w;
    gauss_legendre(n, &x, &w);
    ASSERT_EQ(x.size(), static_cast<size_t>(n));
    EXPECT_TRUE(std::is_sorted(x.begin(), x.end())) << n;
    for (int degree = 0; degree < 2 * n; ++degree) {
      double sum = 0;
      for (int i = 0; i < n; ++i) sum += w[i] * std::pow(x[i], degree);
      const double exact = degree % 2 == 1 ? 0 : 2.0 / (degree + 1);
      EXPECT_NEAR(sum, exact, 1e-13) << n << " nodes, degree " << degree;
    }
  }
}

// Ludwig's third definition on a field of known parts: co and cross come
// back whatever the plane, relative to the co-polar field on the axis.
TEST(FarField, PolarCutSplitsCoAndCrossOnAnyPlane) {
  const std::complex<double> co[] = {{2, 1}, {1, -0.5}, {0.2, 0.1}};
  const std::complex<double> cross[] = {{0, 0}, {0.05, 0.02}, {-0.01, 0.03}};
  for (double phi : {0.0, 45.0, 90.0, 30.0}) {
    const double s = std::sin(phi * std::numbers::pi / 180);
    const double c = std::cos(phi * std::numbers::pi / 180);
    FarField f;
    f.theta_deg = {0, 30, 60};
    f.phi_deg = {phi};
    for (int t = 0; t < 3; ++t) {
      f.e_theta.push_back(co[t] * s + cross[t] * c);
      f.e_phi.push_back(co[t] * c - cross[t] * s);
    }
    const PolarCut cut = polar_cut(f, 0);
    for (int t = 0; t < 3; ++t) {
      EXPECT_NEAR(std::abs(cut.co[t] - co[t] / co[0]), 0, 1e-12) << phi << " " << t;
      EXPECT_NEAR(std::abs(cut.cross[t] - cross[t] / co[0]), 0, 1e-12) << phi << " " << t;
    }
    // A file of the principal planes alone has no third column.
    EXPECT_TRUE(polar_cut(f, 1).co.empty());
  }
}

TEST(FarField, CutsAreRelativeToBoresightAlongTheirPlane) {
  const double rad = std::numbers::pi / 180;
  // Narrower in the phi = 90 plane than in phi = 0.
  SyntheticFarField file(steps(0, 80, 0.5), {0, 90}, [&](double t, double p) {
    return 2 * std::pow(std::cos(t * rad), p > 45 ? 4 : 1);
  });
  FarField f;
  ASSERT_TRUE(read_far_field(file.bytes(), "cuts.h5", &f).ok());
  ASSERT_EQ(f.theta_deg.size(), 161u);
  EXPECT_NEAR(f.theta_deg[60], 30, 1e-4);
  EXPECT_NEAR(f.phi_deg[1], 90, 1e-4);
  const std::vector<double> h = cut_db(f, 0), e = cut_db(f, 1);
  EXPECT_DOUBLE_EQ(h[0], 0);
  EXPECT_NEAR(h[120], 20 * std::log10(0.5), 1e-4);  // 60 degrees
  EXPECT_NEAR(e[120], 80 * std::log10(0.5), 1e-4);
  // cos(theta) falls to -10 dB at 71.57 degrees, cos^4 at 41.42;
  // cos(80 degrees) is -15.2 dB, so -40 dB is never reached.
  EXPECT_NEAR(first_crossing(f.theta_deg, h, -10), 71.57, 0.02);
  EXPECT_NEAR(first_crossing(f.theta_deg, e, -10), 41.42, 0.02);
  EXPECT_TRUE(std::isnan(first_crossing(f.theta_deg, h, -40)));
}

// Point sources on the axis, one per plane, each in its plane's co-polar
// component with a weak cross-polar one beside it; the E-plane source lies
// far enough out for its phase to wrap many times.
TEST(FarField, PhaseCentreOfAPointSourceOnTheAxis) {
  const double rad = std::numbers::pi / 180, wavelength = 30, k = 2 * std::numbers::pi / wavelength;
  const double z_h = 12.5, z_e = -170;
  FarField f;
  f.theta_deg = steps(0, 60, 0.5);
  f.phi_deg = {0, 90};
  for (double p : f.phi_deg) {
    for (double t : f.theta_deg) {
      const double amplitude = std::cos(t * rad);
      const double z = p == 0 ? z_h : z_e;
      const std::complex<double> co = std::polar(amplitude, k * z * std::cos(t * rad) + 0.7);
      const std::complex<double> cross = std::polar(0.01, 3 * t * rad);
      f.e_theta.push_back(p == 0 ? cross : co);
      f.e_phi.push_back(p == 0 ? co : cross);
    }
  }
  for (size_t phi : {0u, 1u}) {
    const std::vector<double> db = cut_db(f, phi), phase = cut_phase(f, phi);
    EXPECT_DOUBLE_EQ(phase[0], 0);
    EXPECT_NEAR(axial_phase_centre(f.theta_deg, db, phase, 40, wavelength), phi == 0 ? z_h : z_e,
                1e-6);
  }
  EXPECT_TRUE(std::isnan(axial_phase_centre(f.theta_deg, cut_db(f, 0), cut_phase(f, 0), 0.9, 30)));
}

// A transformation asked several frequencies writes one set of fields each;
// the reader takes the one asked and names a frequency that is not there.
TEST(FarField, EachFrequencyOfTheFileIsReadByItsIndex) {
  SyntheticFarField file(
      steps(0, 90, 1), {0, 90}, [](double t, double) { return std::cos(t / 57.3); }, true, 2);
  FarField f0, f1, f2;
  ASSERT_TRUE(read_far_field(file.bytes(), "ff.h5", &f0, 0).ok());
  ASSERT_TRUE(read_far_field(file.bytes(), "ff.h5", &f1, 1).ok());
  EXPECT_NEAR(std::abs(f1.e_theta[0]), 2 * std::abs(f0.e_theta[0]), 1e-6);
  EXPECT_NEAR(f1.p_rad[0], 4 * f0.p_rad[0], 1e-9);
  const Status missing = read_far_field(file.bytes(), "ff.h5", &f2, 2);
  EXPECT_EQ(missing.message(), "ff.h5 has no /nf2ff/E_theta/FD/f2_real");
}

TEST(FarField, MissingFileOrDatasetIsAnError) {
  FarField f;
  for (const std::string bytes : {"", "not HDF5"}) {
    const Status none = read_far_field(bytes, "cuts.h5", &f);
    EXPECT_FALSE(none.ok());
    EXPECT_NE(none.message().find("cuts.h5"), std::string::npos);
  }
  SyntheticFarField partial(
      {0, 90}, {0}, [](double, double) { return 1.0; }, false);
  const Status missing = read_far_field(partial.bytes(), "cuts.h5", &f);
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.message().find("P_rad"), std::string::npos);
}

}  // namespace
}  // namespace zolv
