#include "design/optimum_gain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "design/axial_length.h"

namespace zolv {
namespace {

// Figures of tests/reference/optimum_gain.py, which solves the same equations
// apart from this code (Brent's method on a bracket, numpy and scipy).
struct Reference {
  double gain_dbi, freq_ghz, a, b;  // guide, cm
  double chi1, chi, rho_e, rho_h, big_a, big_b, axial;
};

void PrintTo(const Reference& r, std::ostream* os) {
  *os << r.gain_dbi << " dBi, " << r.freq_ghz << " GHz, " << r.a << " x " << r.b << " cm";
}

constexpr double kWr90A = 2.286, kWr90B = 1.016, kWr229A = 5.8166, kWr229B = 2.9083;

const Reference kReferences[] = {
    {15, 10, kWr90A, kWr90B, 2.007845, 1.816958, 5.450873, 6.65636, 7.739977, 5.71885, 3.816208},
    {20, 10, kWr90A, kWr90B, 6.349364, 6.038273, 18.11482, 20.02945, 13.42628, 10.4254, 15.65792},
    // The textbook example of an X-band horn for 22.6 dB at 11 GHz.
    {22.6, 11, kWr90A, kWr90B, 11.55394, 11.11571, 30.31557, 32.75306, 16.37008, 12.85915,
     27.28516},
    {25, 10, kWr90A, kWr90B, 20.07845, 19.56439, 58.69317, 61.81806, 23.58734, 18.7659, 54.80149},
    {15, 4, kWr229A, kWr229B, 2.007845, 1.832891, 13.74668, 16.49624, 19.26565, 14.35967, 9.348458},
    {20, 4, kWr229A, kWr229B, 6.349364, 6.070526, 45.52895, 49.80756, 33.47641, 26.13301, 38.75997},
    {25, 4, kWr229A, kWr229B, 20.07845, 19.62378, 147.1783, 154.0775, 58.87905, 46.9859, 136.2981},
};

// The script prints seven digits; the program's wavelength is the float
// nearest 30 / f. A tenth of the 0.1 % the design is held to.
constexpr double kRelative = 1e-4;

void expect_near_relative(double value, double reference, const char* what) {
  EXPECT_NEAR(value, reference, kRelative * std::fabs(reference)) << what;
}

DesignInputs inputs_of(const Reference& r) {
  DesignInputs in;
  in.f = static_cast<float>(r.freq_ghz);
  in.a = static_cast<float>(r.a);
  in.b = static_cast<float>(r.b);
  return in;
}

class OptimumGainReference : public testing::TestWithParam<Reference> {};

TEST_P(OptimumGainReference, SolvesTheEquationAsTheScript) {
  const Reference& r = GetParam();
  const DesignSetup setup = optimum_gain_setup(inputs_of(r));
  const OptimumGainResult result = optimum_gain_horn(r.gain_dbi, setup.wl, setup.in.a, setup.in.b);
  ASSERT_TRUE(result.horn.has_value());
  const OptimumGainHorn& h = *result.horn;
  expect_near_relative(h.chi1, r.chi1, "chi1");
  expect_near_relative(h.chi, r.chi, "chi");
  expect_near_relative(h.rho_e, r.rho_e, "rho_e");
  expect_near_relative(h.rho_h, r.rho_h, "rho_h");
  expect_near_relative(h.a, r.big_a, "A");
  expect_near_relative(h.b, r.big_b, "B");
  expect_near_relative(h.axial_e, r.axial, "E-plane axial length");
  expect_near_relative(h.axial_h, r.axial, "H-plane axial length");
}

// The record that the other commands take keeps the solved horn: its sides
// and slant lengths, S from them, one axial length from the guide, and a gain
// from the tables near the asked one.
TEST_P(OptimumGainReference, DesignRecordKeepsTheHorn) {
  const Reference& r = GetParam();
  const DesignSetup setup = optimum_gain_setup(inputs_of(r));
  ASSERT_EQ(setup.first, Plane::kE);
  const OptimumGainResult result = optimum_gain_horn(r.gain_dbi, setup.wl, setup.in.a, setup.in.b);
  ASSERT_TRUE(result.horn.has_value());
  const std::optional<HornDesign> d = optimum_gain_design(setup, *result.horn);
  ASSERT_TRUE(d.has_value());
  const HornRecord& k = d->horn;
  expect_near_relative(k.d1, r.big_b, "B");
  expect_near_relative(k.d2, r.big_a, "A");
  expect_near_relative(k.r1, r.rho_e, "Re");
  expect_near_relative(k.r2, r.rho_h, "Rh");
  expect_near_relative(axial_length(setup, k), r.axial, "axial length");
  // The optimum horn's phase errors: 1/4 and 3/8 wavelength in the small-angle
  // limit, a little more at the flare angles of a real horn.
  EXPECT_GT(k.s1, 0.25f);
  EXPECT_LT(k.s1, 0.28f);
  EXPECT_GT(k.s2, 0.375f);
  EXPECT_LT(k.s2, 0.42f);
  EXPECT_NEAR(k.g, r.gain_dbi, 0.5);
}

INSTANTIATE_TEST_SUITE_P(ThreeGainsTwoGuides, OptimumGainReference, testing::ValuesIn(kReferences));

TEST(OptimumGain, NoHornWhereTheEquationHasNoRange) {
  // Below sqrt(3 pi^3) (9.8 dBi) no chi lies between 1/2 and G^2 / (6 pi^3).
  EXPECT_EQ(optimum_gain_horn(9, 3, kWr90A, kWr90B).miss, OptimumGainMiss::kNoRoot);
  EXPECT_FALSE(optimum_gain_horn(9, 3, kWr90A, kWr90B).horn.has_value());
}

}  // namespace
}  // namespace zolv
