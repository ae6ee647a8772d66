#include "analysis/circular_design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "analysis/circular_modes.h"
#include "analysis/circular_profile.h"
#include "tables/circular_guides.h"

namespace zolv {
namespace {

CircularTargets taper_run(HornFamily f, double taper, double angle, bool exact,
                          Plane plane = Plane::kH, double guide_cm = 2.0) {
  CircularTargets t;
  t.family = f;
  t.freq_ghz = 10.4;
  t.guide_diameter_cm = guide_cm;
  t.taper_db = taper;
  t.angle_deg = angle;
  t.plane = plane;
  t.exact = exact;
  return t;
}

// The plain data the solids are made from: a wall from the guide's mouth,
// z never falling, ending at the aperture; slots inside the wall's length,
// in order, none overlapping.
void expect_well_formed(const CircularDesign& d) {
  const CircularHorn& h = d.horn;
  ASSERT_GE(h.wall.size(), 2u);
  EXPECT_EQ(h.wall.front().z_cm, 0);
  EXPECT_DOUBLE_EQ(h.wall.front().r_cm, h.guide_diameter_cm / 2);
  EXPECT_DOUBLE_EQ(h.wall.back().r_cm, h.aperture_diameter_cm / 2);
  for (std::size_t i = 1; i < h.wall.size(); ++i) EXPECT_GE(h.wall[i].z_cm, h.wall[i - 1].z_cm);
  for (std::size_t i = 0; i < h.slots.size(); ++i) {
    EXPECT_GT(h.slots[i].z_cm, 0);
    EXPECT_LE(h.slots[i].z_cm + h.slots[i].width_cm, h.wall.back().z_cm + 1e-9);
    if (i > 0) {
      EXPECT_GE(h.slots[i].z_cm, h.slots[i - 1].z_cm + h.slots[i - 1].width_cm);
    }
  }
  EXPECT_DOUBLE_EQ(d.axial_length_cm, h.wall.back().z_cm);
}

// --exact meets the taper in the angle's plane by the pattern with the true
// phase; without it the in-phase aperture's radius misses by the flare's
// phase alone, and a miss past 0.5 dB is flagged.
TEST(CircularDesign, ExactMeetsTheTaperInTheAnglesPlane) {
  const struct {
    HornFamily family;
    double taper, angle;
    Plane plane;
  } cases[] = {
      {HornFamily::kConical, 12, 60, Plane::kH},    {HornFamily::kConical, 10, 20, Plane::kE},
      {HornFamily::kDualMode, 12, 52, Plane::kH},   {HornFamily::kDualMode, 10, 20, Plane::kE},
      {HornFamily::kCorrugated, 12, 60, Plane::kH}, {HornFamily::kCorrugated, 18, 15, Plane::kH},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(family_name(c.family)) + " " + std::to_string(c.angle);
    CircularDesign exact, textbook;
    ASSERT_TRUE(design_circular(taper_run(c.family, c.taper, c.angle, true, c.plane), &exact).ok())
        << what;
    ASSERT_TRUE(
        design_circular(taper_run(c.family, c.taper, c.angle, false, c.plane), &textbook).ok())
        << what;
    expect_well_formed(exact);
    expect_well_formed(textbook);
    const double level = c.plane == Plane::kH ? exact.level_h_db : exact.level_e_db;
    EXPECT_NEAR(level, -c.taper, 0.01) << what;
    EXPECT_FALSE(exact.has(CircularFlag::kTaperMissed)) << what;
    const double miss =
        std::fabs((c.plane == Plane::kH ? textbook.level_h_db : textbook.level_e_db) + c.taper);
    EXPECT_EQ(textbook.has(CircularFlag::kTaperMissed), miss > kCircularTaperMissDb) << what;
    EXPECT_GT(exact.horn.aperture_diameter_cm, textbook.horn.aperture_diameter_cm) << what;
    EXPECT_NEAR(exact.s_wl, kDefaultCircularS, 1e-9) << what;
    // The hybrid and the dual-mode horns light the rim alike all round.
    if (c.family != HornFamily::kConical) {
      EXPECT_NEAR(exact.level_e_db, exact.level_h_db, 0.05) << what;
    }
  }
}

// Potter's horn: the ratio for equal planes lies below the one that zeroes
// the E-plane wall field (0.785) and near the one of least cross-polar;
// the phasing section brings it in phase at the aperture, and the beams
// stay equal over a narrow band round F.
TEST(CircularDesign, DualModeStepAndPhasing) {
  CircularDesign d;
  ASSERT_TRUE(design_circular(taper_run(HornFamily::kDualMode, 10, 20, true), &d).ok());
  EXPECT_GT(d.tm11_ratio, 0.3);
  EXPECT_LT(d.tm11_ratio, 0.7);
  EXPECT_NEAR(d.least_cross_ratio, d.tm11_ratio, 0.15);
  const std::complex<double> at_aperture = tm11_ratio(d.horn, d.wl_cm);
  EXPECT_NEAR(std::arg(at_aperture), 0, 1e-4);
  EXPECT_NEAR(std::abs(at_aperture), d.tm11_ratio, 1e-9);
  EXPECT_GE(d.phasing_length_cm, 0.5 * d.wl_cm);
  EXPECT_LT(d.cross_peak_db, -30);
  const double k = 2 * std::numbers::pi / d.wl_cm;
  EXPECT_GE(k * d.step_radius_cm, kTm11CutoffMargin * kTm11Root);
  EXPECT_LT(k * d.step_radius_cm, kTe12Root);
  ASSERT_TRUE(d.band_low_ghz && d.band_high_ghz);
  EXPECT_LE(*d.band_low_ghz, 10.4);
  EXPECT_GE(*d.band_high_ghz, 10.4);
  EXPECT_LT(*d.band_high_ghz - *d.band_low_ghz, 0.15 * 10.4);
  EXPECT_FALSE(d.has(CircularFlag::kPlanesUnequal));
  // 15 dB at 20 degrees lies on the E plane's shoulder: no ratio evens it.
  ASSERT_TRUE(design_circular(taper_run(HornFamily::kDualMode, 15, 20, true), &d).ok());
  EXPECT_NEAR(d.level_h_db, -15, 0.01);
  EXPECT_EQ(d.has(CircularFlag::kPlanesUnequal), std::fabs(d.level_e_db + 15) > kEqualBeamsDb);
}

// The slot rules: pitch lambda / 8, teeth a fifth of it, the converter from
// half a wave down to the balanced depth, every flare slot balanced, so the
// aperture is pure HE11 at F; the balanced band is where the departure's
// cross-polar stays below -30 dB.
TEST(CircularDesign, CorrugatedSlotsAndBalancedBand) {
  CircularDesign d;
  ASSERT_TRUE(design_circular(taper_run(HornFamily::kCorrugated, 18, 15, true), &d).ok());
  const double wl = d.wl_cm;
  const auto& s = d.horn.slots;
  ASSERT_GT(s.size(), 12u);
  EXPECT_EQ(d.converter_slots, 8);
  EXPECT_FALSE(d.has(CircularFlag::kShortConverter));
  EXPECT_NEAR(s[1].z_cm - s[0].z_cm, wl / 8, 1e-9);
  EXPECT_NEAR(s[0].width_cm, 0.8 * wl / 8, 1e-9);
  EXPECT_NEAR(s[0].depth_cm, wl / 2, 1e-9);
  for (std::size_t i = 1; i < 8; ++i) EXPECT_LT(s[i].depth_cm, s[i - 1].depth_cm);
  for (std::size_t i = 7; i < s.size(); ++i) {
    EXPECT_GT(s[i].depth_cm, wl / 4);
    EXPECT_LT(s[i].depth_cm, 0.3 * wl);
  }
  EXPECT_LT(d.cross_peak_db, -100);
  ASSERT_TRUE(d.band_low_ghz && d.band_high_ghz);
  EXPECT_LT(*d.band_low_ghz, 10.4 * 0.95);
  EXPECT_GT(*d.band_high_ghz, 10.4 * 1.05);
  for (const CircularBandPoint& p : d.band) {
    const bool inside = p.freq_ghz >= *d.band_low_ghz && p.freq_ghz <= *d.band_high_ghz;
    if (!inside) {
      EXPECT_GT(p.cross_db, kBalancedCrossDb) << p.freq_ghz;
    }
  }
}

// The optimum-gain horns: the conical one is the textbook's (d = sqrt(3 wl
// L)), reaching close to the gain by its efficiency 0.52; --exact solves
// the radius for the gain within 0.1 dB.
TEST(CircularDesign, GainRunsAndExactGain) {
  for (HornFamily f : {HornFamily::kConical, HornFamily::kDualMode, HornFamily::kCorrugated}) {
    for (double gain : {18.0, 22.0}) {
      CircularTargets t;
      t.family = f;
      t.freq_ghz = 10.4;
      t.guide_diameter_cm = 2.0;
      t.gain_dbi = gain;
      CircularDesign textbook, exact;
      ASSERT_TRUE(design_circular(t, &textbook).ok()) << family_name(f);
      t.exact = true;
      ASSERT_TRUE(design_circular(t, &exact).ok()) << family_name(f);
      EXPECT_NEAR(textbook.directivity_dbi, gain, 0.5) << family_name(f) << gain;
      EXPECT_NEAR(exact.directivity_dbi, gain, kGainToleranceDb) << family_name(f) << gain;
      EXPECT_FALSE(exact.has(CircularFlag::kGainMissed));
      expect_well_formed(exact);
      if (f == HornFamily::kConical) {
        const double d = textbook.horn.aperture_diameter_cm;
        EXPECT_NEAR(d * d, 3 * textbook.wl_cm * textbook.horn.slant_length_cm, 1e-9);
      }
    }
  }
}

// Where the model is not to be trusted, and targets no horn meets.
TEST(CircularDesign, FlagsAndRefusals) {
  CircularDesign d;
  ASSERT_TRUE(design_circular(taper_run(HornFamily::kCorrugated, 12, 60, true), &d).ok());
  EXPECT_TRUE(d.has(CircularFlag::kSmallAperture));
  EXPECT_TRUE(d.has(CircularFlag::kShortConverter));
  // A guide of 2.5 cm passes TM01 at 10.4 GHz (cut-off 9.18 GHz).
  ASSERT_TRUE(
      design_circular(taper_run(HornFamily::kConical, 10, 20, true, Plane::kH, 2.5), &d).ok());
  EXPECT_TRUE(d.has(CircularFlag::kGuideOvermoded));
  CircularTargets large = taper_run(HornFamily::kConical, 10, 20, true);
  large.s_wl = 0.8;
  ASSERT_TRUE(design_circular(large, &d).ok());
  EXPECT_TRUE(d.has(CircularFlag::kLargePhaseError));
  // 3 dB at 80 degrees asks a horn narrower than its guide.
  EXPECT_FALSE(
      design_circular(taper_run(HornFamily::kConical, 3, 80, true, Plane::kH, 2.5), &d).ok());
  // 12 dB at 60 degrees needs a dual-mode aperture too narrow for a step
  // clear of TM11's cut-off (without the margin: k r 3.86, 0.7 % above it):
  // refused, not a horn on a barely-propagating mode; so is the least gain.
  for (bool exact : {false, true}) {
    const Status wide = design_circular(taper_run(HornFamily::kDualMode, 12, 60, exact), &d);
    EXPECT_NE(wide.message().find("clear of its cut-off"), std::string::npos) << wide.message();
  }
  CircularTargets least_gain = taper_run(HornFamily::kDualMode, 0, 0, false);
  least_gain.taper_db.reset();
  least_gain.gain_dbi = 8.5;
  const Status small = design_circular(least_gain, &d);
  EXPECT_NE(small.message().find("clear of its cut-off"), std::string::npos) << small.message();
  // Each way a target fails is said apart: too narrow a beam for any
  // aperture searched, and a horn longer than any horn (refused before its
  // far field, which grows with its size, is worked out).
  const Status narrow = design_circular(taper_run(HornFamily::kCorrugated, 12, 0.5, false), &d);
  EXPECT_NE(narrow.message().find("within an aperture 120 wavelengths"), std::string::npos)
      << narrow.message();
  CircularTargets huge;
  huge.family = HornFamily::kConical;
  huge.freq_ghz = 10.4;
  huge.guide_diameter_cm = 2.0;
  huge.gain_dbi = 60;
  const Status long_horn = design_circular(huge, &d);
  EXPECT_NE(long_horn.message().find("not a horn (above 1 km)"), std::string::npos)
      << long_horn.message();
}

}  // namespace
}  // namespace zolv
