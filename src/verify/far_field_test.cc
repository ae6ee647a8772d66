#include "verify/far_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "synthetic_far_field.h"

namespace zolv {
namespace {

std::vector<double> steps(double from, double to, double step) {
  std::vector<double> v;
  for (int k = 0; from + k * step <= to + 1e-9; ++k) v.push_back(from + k * step);
  return v;
}

TEST(FarField, DirectivityOfKnownPatternsFromAQuarterSphere) {
  struct Case {
    const char* name;
    std::function<double(double, double)> amplitude;
    double dbi;
  };
  const double rad = std::numbers::pi / 180;
  const Case cases[] = {
      {"isotropic", [](double, double) { return 1.0; }, 0.0},
      // |E|^2 = cos^2 over the front half: D = 2 (n + 1) with n = 2.
      {"cos^2 front", [&](double t, double) { return t < 90 ? std::cos(t * rad) : 0.0; },
       10 * std::log10(6.0)},
      // A short dipole along x: D = 1.5, peak off axis on phi = 90.
      {"dipole",
       [&](double t, double p) {
         const double st = std::sin(t * rad), cp = std::cos(p * rad);
         return std::sqrt(std::max(0.0, 1 - st * st * cp * cp));
       },
       10 * std::log10(1.5)},
  };
  for (const Case& c : cases) {
    SyntheticFarField file(steps(0, 180, 2), steps(0, 90, 3), c.amplitude);
    FarField f;
    ASSERT_TRUE(read_far_field(file.bytes(), "cuts.h5", &f).ok()) << c.name;
    EXPECT_NEAR(quarter_directivity_dbi(f), c.dbi, 0.03) << c.name;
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
