/*
 * Holds design_horn and first_plane_u to the separate computation in reference_model.h, float for
 * float. Both builds a DesignSetup and a ref::Setup from one set of inputs, so that a test can
 * hand the same u1 and s1 to either side, and expect_same then demands agreement on whether a horn
 * exists and on its values. The tests for designs without solution first assert the reference's
 * reason, which pins the step at which the design ends. A test that alters a setup after
 * construction must alter both sides alike.
 */
#include "design/horn_design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <vector>

#include "reference_model.h"

namespace zolv {
namespace {

namespace ref = reference;

// Edge taper in dB, beam angles in degrees, frequency in GHz, guide sides in cm.
struct Inputs {
  float et, thd, ted, f, a, b;
};

// The plane with the smaller modified angle is designed first, E on a tie: 20 against 30 puts E
// first here, 15 against 25 puts H first in kHFirst.
constexpr Inputs kEFirst{10, 30, 20, 10, 2.286f, 1.016f};  // WR90
constexpr Inputs kHFirst{12, 15, 25, 10, 2.286f, 1.016f};
constexpr Inputs kEqual{10, 10, 10, 10, 2.286f, 1.016f};
// At S = 0.3 these inputs keep the second-plane iteration busy for more than kMaxDesignPasses
// passes.
constexpr Inputs kSlow{3, 40, 30, 30, 1.905f, 0.9525f};  // WR75

// The program's and the reference's view of the same design inputs.
struct Both {
  // The inputs must yield both a setup and a second-plane curve, as neither result is tested here.
  // The curve is built from p, so p comes first.
  explicit Both(const Inputs& i) : r(ref::make_setup(i.et, i.thd, i.ted, i.f, i.a, i.b)) {
    DesignInputs in;
    in.et = i.et, in.thd = i.thd, in.ted = i.ted, in.f = i.f, in.a = i.a, in.b = i.b;
    p = prepare_design(in).value();
    curve = *build_second_plane_curve(p);
  }
  std::optional<HornDesign> design(float u1, float s1) const {
    return design_horn(p, curve, u1, s1);
  }

  // Changing p or r later does not rebuild curve; r carries its own copy in curve2_s and curve2_u.
  ref::Setup r;
  DesignSetup p;
  SecondPlaneCurve curve;
};

// Both computations store the same named values as floats, so they agree
// exactly; an ulp apart means a value was rounded where it should not be, or
// carried wide where it should be rounded.
void expect_same(const std::optional<HornDesign>& d, const std::optional<ref::Horn>& r) {
  // A failed ASSERT leaves only this function, which keeps d and r from being dereferenced when
  // one is empty; the calling test goes on.
  ASSERT_EQ(d.has_value(), r.has_value());
  if (!r) {
    return;
  }
  EXPECT_EQ(d->horn.s1, r->s1);
  EXPECT_EQ(d->horn.d1, r->d1);
  EXPECT_EQ(d->horn.alpha1, r->alpha1);
  EXPECT_EQ(d->horn.r1, r->r1);
  EXPECT_EQ(d->horn.s2, r->s2);
  EXPECT_EQ(d->horn.d2, r->d2);
  EXPECT_EQ(d->horn.alpha2, r->alpha2);
  EXPECT_EQ(d->horn.r2, r->r2);
  EXPECT_EQ(d->horn.g, r->g);
  EXPECT_EQ(d->spillover, r->spill);
}

struct AgreeCase {
  const char* name;
  Inputs in;
  std::vector<float> typed;  // further S values besides the first series
};

// Parameters show by name in test output.
void PrintTo(const AgreeCase& c, std::ostream* os) { *os << c.name; }

class HornDesignAgreesTest : public ::testing::TestWithParam<AgreeCase> {};

TEST_P(HornDesignAgreesTest, EveryValueMatchesTheSeparateComputation) {
  const Both b(GetParam().in);
  for (std::size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(::testing::Message() << "series S = " << b.r.curve1_s[i]);
    expect_same(b.design(b.r.curve1_u[i], b.r.curve1_s[i]),
                ref::design(b.r, b.r.curve1_u[i], b.r.curve1_s[i]));
  }
  // Filled from the reference's points, so that the lookup is compared by itself, apart from
  // build_first_plane_curve.
  FirstPlaneCurve first;
  first.s = b.r.curve1_s;
  first.u = b.r.curve1_u;
  for (const float s : GetParam().typed) {
    SCOPED_TRACE(::testing::Message() << "typed S = " << s);
    const std::optional<float> u = first_plane_u(first, s);
    ASSERT_TRUE(u);
    EXPECT_EQ(*u, ref::typed_u(b.r, s));
    expect_same(b.design(*u, s), ref::design(b.r, *u, s));
  }
}

// Typed values fall between the points (0.45) and outside 0.1 to 1.0 (0.05, 1.2), where
// first_plane_u extrapolates.
INSTANTIATE_TEST_SUITE_P(
    Cases, HornDesignAgreesTest,
    ::testing::Values(AgreeCase{"EPlaneFirst", kEFirst, {0.45f, 0.05f, 1.2f, 0.001f}},
                      AgreeCase{"HPlaneFirst", kHFirst, {0.05f, 1.2f, 0.33333f}},
                      AgreeCase{"EqualAngles", kEqual, {0.25f}},
                      AgreeCase{"NarrowGuideAt20GHz", {15, 20, 40, 20, 0.8636f, 0.4318f}, {0.7f}},
                      AgreeCase{"SlowIteration", kSlow, {}}),
    [](const auto& info) { return info.param.name; });

TEST(HornDesignTest, SecondPlaneSideIsRoundedToFloatBeforeItsPhaseError) {
  // A case where carrying D2(u) unrounded into S2(u) changes a printed value.
  const Both b(kEqual);
  const float u1 = b.r.curve1_u[6];
  const float s1 = b.r.curve1_s[6];  // S = 0.7
  const std::optional<ref::Horn> rounded = ref::design(b.r, u1, s1);
  const std::optional<ref::Horn> wide = ref::design(b.r, u1, s1, {.round_d2 = false});
  ASSERT_TRUE(rounded && wide);
  // The case is of use only while the two ways of rounding print different slant lengths;
  // otherwise the checks below would pass for either.
  ASSERT_NE(ref::fw(rounded->r2, 7, 3), ref::fw(wide->r2, 7, 3));
  const std::optional<HornDesign> d = b.design(u1, s1);
  ASSERT_TRUE(d);
  EXPECT_EQ(ref::fw(d->horn.r2, 7, 3), "244.859");
  EXPECT_EQ(d->horn.r2, rounded->r2);
}

TEST(HornDesignTest, EntryEqualToTheNeededPhaseErrorStopsTheScan) {
  // A made-up curve on the tabulated apertures: every s falls 20 % short of
  // the phase error that its aperture needs, except the last, which is
  // exactly that. Only equality can stop the scan.
  Both b(kEqual);
  const float u1 = b.r.curve1_u[1];
  const float s1 = b.r.curve1_s[1];
  // The needed phase error depends on kappa, hence on u1 and s1, so the made-up curve fits this
  // one pair only.
  const float kappa = ref::first_plane(b.r, u1, s1).kappa;
  for (std::size_t i = 0; i < 17; ++i) {
    const float need = ref::second_phase_error(b.r, kappa, b.r.curve2_u[i]);
    // Both sides get the same curve. At entries 0 to 15, 0.8 of the need fails the scan's >= test;
    // entry 16 is the need itself, and a strict > would find no entry at all.
    b.r.curve2_s[i] = b.curve.s[i] = i == 16 ? need : ref::f32(need * 0.8);
  }
  const std::optional<ref::Horn> r = ref::design(b.r, u1, s1);
  ASSERT_TRUE(r);
  // scan_stop counts from 1, so 17 is index 16.
  ASSERT_EQ(r->scan_stop, 17);
  expect_same(b.design(u1, s1), r);
}

TEST(HornDesignTest, ScanStoppingAtTheFirstEntryIteratesFromIt) {
  const Both b(kEFirst);
  // A tiny S1 gives a small flare angle and a small kappa, so the second plane needs so little
  // phase error that the first entry already reaches it.
  const float s1 = 0.001f;
  const float u1 = ref::typed_u(b.r, s1);
  const std::optional<ref::Horn> r = ref::design(b.r, u1, s1);
  ASSERT_TRUE(r);
  // The iteration normally starts one entry before the stop. With the stop at index 0 there is
  // none, and design_horn must start from u[0].
  ASSERT_EQ(r->scan_stop, 1);
  expect_same(b.design(u1, s1), r);
}

TEST(HornDesignTest, IterationStillApartAfterAThousandPassesHasNoSolution) {
  const Both b(kSlow);
  const float u1 = b.r.curve1_u[2];
  const float s1 = b.r.curve1_s[2];  // S = 0.3
  ref::Why why{};
  ASSERT_FALSE(ref::design(b.r, u1, s1, {}, &why));
  ASSERT_EQ(why, ref::Why::kUnsettled);
  // It would settle a little later.
  const std::optional<ref::Horn> longer = ref::design(b.r, u1, s1, {.max_passes = 2000});
  // Shows that the pass limit alone denies this horn. Raising kMaxDesignPasses to the count found
  // here would break the next assertion, and the test would need a slower case.
  ASSERT_TRUE(longer);
  ASSERT_GT(longer->passes, kMaxDesignPasses);
  EXPECT_FALSE(b.design(u1, s1));
}

// Same inputs, u1 and s1 as the made-up curve above, but with the real table: the scan runs
// through its 17 entries without a stop, and no iteration starts.
TEST(HornDesignTest, NoScanEntryQualifyingHasNoSolution) {
  const Both b(kEqual);
  const float u1 = b.r.curve1_u[1];
  const float s1 = b.r.curve1_s[1];  // S = 0.2
  ref::Why why{};
  ASSERT_FALSE(ref::design(b.r, u1, s1, {}, &why));
  ASSERT_EQ(why, ref::Why::kNoScanEntry);
  EXPECT_FALSE(b.design(u1, s1));
}

struct NoValueCase {
  const char* name;
  float u1, s1;
  // Applied to both setups after construction; null when u1 and s1 alone make the case.
  std::function<void(DesignSetup&, ref::Setup&)> change;
  ref::Why why = ref::Why::kNoValue;
};

// Parameters show by name in test output.
void PrintTo(const NoValueCase& c, std::ostream* os) { *os << c.name; }

class HornDesignNoValueTest : public ::testing::TestWithParam<NoValueCase> {};

TEST_P(HornDesignNoValueTest, HasNoSolutionAndNoTrap) {
  Both b(kEFirst);
  const NoValueCase& c = GetParam();
  // Calling an empty std::function would throw.
  if (c.change) {
    c.change(b.p, b.r);
  }
  ref::Why why{};
  ASSERT_FALSE(ref::design(b.r, c.u1, c.s1, {}, &why));
  ASSERT_EQ(why, c.why);
  EXPECT_FALSE(b.design(c.u1, c.s1));
}

constexpr float kU1 = 1.2f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// S1 = 0 gives alpha1 = 0, and r1 would divide by sin 0. A NaN or infinite u1 leaves D1 without a
// finite value, and thm1 = 0 makes its divisor zero. With thm2 = 0 the first plane succeeds and
// the scan ends at its first trial side. Setting b to the very float that D1 becomes makes D1 - w1
// exactly 0, the divisor of kappa.
INSTANTIATE_TEST_SUITE_P(
    Cases, HornDesignNoValueTest,
    ::testing::Values(NoValueCase{"PhaseErrorZero", kU1, 0, nullptr},
                      NoValueCase{"ApertureNaN", kNaN, 0.5f, nullptr},
                      NoValueCase{"ApertureInfinite", kInf, 0.5f, nullptr},
                      NoValueCase{"FirstModifiedAngleZero", kU1, 0.5f,
                                  [](DesignSetup& p, ref::Setup& r) { p.thm1 = r.thm1 = 0; }},
                      NoValueCase{"SecondModifiedAngleZero", kU1, 0.5f,
                                  [](DesignSetup& p, ref::Setup& r) { p.thm2 = r.thm2 = 0; }},
                      NoValueCase{"ApertureEqualToGuide", kU1, 0.5f,
                                  [](DesignSetup& p, ref::Setup& r) {
                                    // E plane first: it flares from b.
                                    p.in.b = r.b = ref::f32(kU1 * static_cast<double>(r.wl) /
                                                            std::sin(static_cast<double>(r.thm1)));
                                  }},
                      // A negative aperture gives a negative area under the gain logarithm.
                      NoValueCase{"GainLogarithmOfNegative", -1, 0.5f, nullptr,
                                  ref::Why::kGainLog}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zolv
