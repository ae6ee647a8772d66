/*
 * Tests the verdict on whole designs and on single spoilt values. The designs come from the real
 * design functions, so the good series and the 3 dB case show what those functions yield, while
 * the table of cases overwrites one field of a good record at a time. expect_faults compares the
 * complete list in order, so an extra fault fails a test as a missing one does.
 */
#include "design/horn_verdict.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace zolv {
namespace {

// Dereferenced at once, so `et` must be a taper for which prepare_design yields a setup.
DesignSetup setup_of(float et) { return *prepare_design({et, 30, 20, 10, 2.286f, 1.016f}); }

// The first-series design I of the WR90 example with taper `et`.
HornDesign series_design(const DesignSetup& setup, int i) {
  const std::optional<HornDesign> d = design_horn(setup, *build_second_plane_curve(setup),
                                                  *first_series_u(setup, i), first_series_s(i));
  // An ASSERT cannot be used in a function that returns a value; a missing design is recorded as a
  // failure and an empty one is returned in its place.
  EXPECT_TRUE(d);
  return d.value_or(HornDesign());
}

struct Expected {
  HornDefect defect;
  HornValue value_of;
  std::optional<Plane> plane;
};

// Compares defect, value and plane only; the offending numbers and the limits are left to the
// caller. The size is asserted first so that the loop cannot index past the end of the faults.
void expect_faults(const HornVerdict& v, const std::vector<Expected>& expected) {
  ASSERT_EQ(v.faults.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(v.faults[i].defect, expected[i].defect) << i;
    EXPECT_EQ(v.faults[i].value_of, expected[i].value_of) << i;
    EXPECT_EQ(v.faults[i].plane, expected[i].plane) << i;
  }
}

TEST(HornVerdict, EveryDesignOfTheExampleSeriesIsAHorn) {
  const DesignSetup setup = setup_of(10);
  // Covers S = 0.1 to 1.0; each must have an empty list of faults.
  for (int i = 1; i <= kFirstSeriesPoints; ++i) {
    EXPECT_TRUE(horn_verdict(setup, series_design(setup, i)).ok()) << "S = " << i / 10.0;
  }
}

// `zolv design --taper 3 ...` solved S = 0.9 as B = 0.234 cm, AlphaE 175.05
// deg, G -11.48 dBi: a flare past a right angle to an aperture a quarter of
// the guide's height.
TEST(HornVerdict, TheStretchedDesignOfA3DbTaperIsNoHorn) {
  const DesignSetup setup = setup_of(3);
  const HornDesign d = series_design(setup, 9);
  // The checks below read d1 as the E aperture, which holds only when the E plane is designed
  // first.
  ASSERT_EQ(setup.first, Plane::kE);
  EXPECT_NEAR(d.horn.d1, 0.234f, 0.0005f);
  const HornVerdict v = horn_verdict(setup, d);
  expect_faults(v, {{HornDefect::kApertureBelowGuide, HornValue::kAperture, Plane::kE},
                    {HornDefect::kFlareAngle, HornValue::kFlare, Plane::kE},
                    {HornDefect::kNegativeGain, HornValue::kGain, std::nullopt}});
  // The limit is the guide's height, since the fault is in the E plane; 0.234 cm is well below it.
  EXPECT_EQ(v.faults[0].limit, 1.016f);
  EXPECT_NEAR(v.faults[1].value, 175.05f, 0.005f);
  EXPECT_NEAR(v.faults[2].value, -11.48f, 0.005f);
}

// One value of a good horn (the example's S = 0.2, E plane first) spoilt at
// a time; each verdict names it, then what follows from it.
TEST(HornVerdict, NamesEachValueThatIsNoHorns) {
  const DesignSetup setup = setup_of(10);
  const HornDesign good = series_design(setup, 2);
  // Being constexpr, it can be read inside the lambda below without a capture.
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  // With E first, the fields ending in 1 belong to the E plane and those ending in 2 to the H
  // plane. Spoiling the H aperture therefore leaves the axial length alone, while spoiling the E
  // aperture can add a second fault.
  struct Case {
    const char* name;
    std::function<void(HornRecord&)> spoil;
    std::vector<Expected> faults;
  } cases[] = {
      {"E flare past 90",
       [](HornRecord& h) { h.alpha1 = 95; },
       {{HornDefect::kFlareAngle, HornValue::kFlare, Plane::kE}}},
      {"H flare of 0",
       [](HornRecord& h) { h.alpha2 = 0; },
       {{HornDefect::kFlareAngle, HornValue::kFlare, Plane::kH}}},
      {"negative H S",
       [](HornRecord& h) { h.s2 = -0.01f; },
       {{HornDefect::kNegativeS, HornValue::kS, Plane::kH}}},
      {"negative E slant",
       [](HornRecord& h) { h.r1 = -3; },
       {{HornDefect::kSlantLength, HornValue::kSlant, Plane::kE}}},
      {"H aperture below a",
       [](HornRecord& h) { h.d2 = 2; },
       {{HornDefect::kApertureBelowGuide, HornValue::kAperture, Plane::kH}}},
      {"E aperture below b",
       [](HornRecord& h) { h.d1 = 0.5f; },
       {{HornDefect::kApertureBelowGuide, HornValue::kAperture, Plane::kE}}},
      // The first plane sets the axial length: no growth, no length.
      {"E aperture of b",
       [](HornRecord& h) { h.d1 = 1.016f; },
       {{HornDefect::kAxialLength, HornValue::kAxialLength, std::nullopt}}},
      {"H aperture of 0",
       [](HornRecord& h) { h.d2 = 0; },
       {{HornDefect::kAperture, HornValue::kAperture, Plane::kH}}},
      {"negative gain",
       [](HornRecord& h) { h.g = -0.5f; },
       {{HornDefect::kNegativeGain, HornValue::kGain, std::nullopt}}},
      {"H slant of 2 km",
       [](HornRecord& h) { h.r2 = 2e5f; },
       {{HornDefect::kTooLarge, HornValue::kSlant, Plane::kH}}},
      {"E aperture not finite",
       [](HornRecord& h) { h.d1 = kNan; },
       {{HornDefect::kNotFinite, HornValue::kAperture, Plane::kE},
        {HornDefect::kNotFinite, HornValue::kAxialLength, std::nullopt}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so that no spoilt value carries over into the next.
    HornDesign d = good;
    c.spoil(d.horn);
    expect_faults(horn_verdict(setup, d), c.faults);
  }
}

}  // namespace
}  // namespace zolv
