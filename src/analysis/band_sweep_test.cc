#include "analysis/band_sweep.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/design_result.h"
#include "float_bits.h"
#include "wr90_run.h"

namespace zolv {
namespace {

HornRun gain_run() {
  HornOptions o;
  o.gain = 20;
  return wr90_run(o);
}

// At the design frequency the band gives the design's own numbers, to the
// bit, whatever found the design.
TEST(BandSweep, AtTheDesignFrequencyTheNumbersAreTheDesigns) {
  const struct {
    const char* name;
    HornRun run;
    float s;
    DesignPlan plan;
  } cases[] = {{"series S", wr90_run(), 0.2f, DesignPlan::kModifiedAngle},
               {"further S", wr90_run(), 0.25f, DesignPlan::kModifiedAngle},
               {"exact", wr90_run(), 0.3f, DesignPlan::kExact},
               {"gain", gain_run(), 0, DesignPlan::kOptimumGain}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DesignReport report = compute_designs(c.run, {c.s}, {}, c.plan);
    const DesignRow& row = report.rows.at(0);
    ASSERT_TRUE(row.design && row.flags);
    const BandSweep sweep = band_sweep(c.run, *row.design, c.plan, {8, 12, 5});
    const BandPoint& at = sweep.points.at(2);
    ASSERT_EQ(at.freq_ghz, 10.0f);
    ASSERT_TRUE(at.horn);
    const HornRecord& got = at.horn->horn;
    const HornRecord& want = row.design->horn;
    for (const auto& [g, w] : {std::pair{got.s1, want.s1},
                               {got.d1, want.d1},
                               {got.alpha1, want.alpha1},
                               {got.r1, want.r1},
                               {got.s2, want.s2},
                               {got.d2, want.d2},
                               {got.alpha2, want.alpha2},
                               {got.r2, want.r2},
                               {got.g, want.g}}) {
      EXPECT_EQ(bits(g), bits(w)) << g << " against " << w;
    }
    if (c.plan != DesignPlan::kOptimumGain) {
      EXPECT_EQ(bits(*at.h.level_db), bits(*row.flags->h.at_design.er));
      EXPECT_EQ(bits(*at.e.level_db), bits(*row.flags->e.at_design.er));
    }
    const Plane first = c.run.setup.first;
    EXPECT_EQ(at.plane(first).centre->length, row.centre_first->length);
    EXPECT_EQ(at.plane(other(first)).centre->length, row.centre_second->length);
  }
}

// The README horn (S = 0.2, B 7.052 cm flared 19.32 degrees in E) at 12 GHz:
// Se = 7.052 tan(9.66 deg) / (2 x 2.5 cm) = 0.2401, the design's 0.2 x 1.2;
// the gain of the same apertures grows with frequency.
TEST(BandSweep, PhaseErrorsScaleWithFrequency) {
  const HornRun run = wr90_run();
  const DesignReport report = compute_designs(run, {0.2f}, {});
  const BandSweep sweep =
      band_sweep(run, *report.rows[0].design, DesignPlan::kModifiedAngle, {8, 12, 3});
  ASSERT_EQ(sweep.points.size(), 3u);
  EXPECT_NEAR(sweep.points[2].e.s, 0.2401, 0.0002);
  EXPECT_NEAR(sweep.points[0].e.s, 0.16, 0.0002);
  EXPECT_NEAR(sweep.points[2].h.s / sweep.points[1].h.s, 1.2, 1e-5);
  EXPECT_LT(sweep.points[0].horn->horn.g, sweep.points[1].horn->horn.g);
  EXPECT_LT(sweep.points[1].horn->horn.g, sweep.points[2].horn->horn.g);
}

// A horn solved for the taper reaches it at the design angles: there the
// pattern crosses the taper, to within the 0.05 dB of the solution (a tenth
// of a degree or so on these slopes).
TEST(BandSweep, TaperAnglesOfAnExactDesignAreItsDesignAngles) {
  const HornRun run = wr90_run();
  const DesignReport report = compute_designs(run, {0.3f}, {}, DesignPlan::kExact);
  const BandSweep sweep = band_sweep(run, *report.rows[0].design, DesignPlan::kExact, {10, 10, 1});
  EXPECT_NEAR(*sweep.points[0].h.taper_deg, 30, 0.2);
  EXPECT_NEAR(*sweep.points[0].e.taper_deg, 20, 0.2);
}

// WR90: TE10 cut-off 6.557 GHz, TE20 13.114 GHz.
TEST(BandSweep, GuideStateAcrossTheBand) {
  const HornRun run = wr90_run();
  const DesignReport report = compute_designs(run, {0.2f}, {});
  const BandSweep sweep =
      band_sweep(run, *report.rows[0].design, DesignPlan::kModifiedAngle, {6, 14, 3});
  EXPECT_EQ(sweep.points[0].guide, GuideState::kBelowCutoff);
  EXPECT_EQ(sweep.points[1].guide, GuideState::kPropagating);
  EXPECT_EQ(sweep.points[2].guide, GuideState::kOvermoded);
}

// The bound on a plane's rise above its on-axis level against the figures of
// tests/reference/rise_bound.py (Fresnel's integrals and QUADPACK): to a
// thousandth of a dB where it is integrated, and beyond S = 100 never below
// the integral and at most the margin above it.
TEST(BandSweep, ThePatternsRiseBoundIsTheReferences) {
  const struct {
    double s, h_db, e_db;
  } integrated[] = {
      {0.25, 0.45435, 0.96745},   {0.5, 1.74808, 4.03687},     {1.0, 5.25210, 10.50213},
      {1.1784, 6.00376, 9.12912}, {2.3568, 8.84296, 11.57937}, {25.0, 19.08928, 23.28751},
      {50.0, 22.09869, 26.21636}, {100.0, 25.10867, 29.16923},
  };
  for (const auto& c : integrated) {
    EXPECT_NEAR(pattern_rise_bound_db(c.s, true), c.h_db, 1e-3) << c.s;
    EXPECT_NEAR(pattern_rise_bound_db(c.s, false), c.e_db, 1e-3) << c.s;
  }
  const struct {
    double s;
    bool cosine;
    double db;
  } beyond[] = {{1000, true, 35.10851}, {1000, false, 39.07462}, {1e6, false, 69.03228}};
  for (const auto& c : beyond) {
    EXPECT_GE(pattern_rise_bound_db(c.s, c.cosine), c.db) << c.s;
    EXPECT_LE(pattern_rise_bound_db(c.s, c.cosine), c.db + 1.0) << c.s;
  }
}

// Far beyond the tables (the horn at 50 to 100 times its frequency) the
// extrapolated gain and levels pass what any horn of that aperture has: they
// are dropped and the point says so; within the band none is.
TEST(BandSweep, AGainOrLevelNoHornHasIsNotGiven) {
  const HornRun run = wr90_run();
  const DesignReport report = compute_designs(run, {0.5f}, {});
  const BandSweep far =
      band_sweep(run, *report.rows[0].design, DesignPlan::kModifiedAngle, {500, 1000, 3});
  for (const BandPoint& p : far.points) {
    ASSERT_TRUE(p.horn) << p.freq_ghz;
    EXPECT_TRUE(p.impossible) << p.freq_ghz;
    EXPECT_FALSE(p.gain_dbi) << p.freq_ghz << ": " << p.horn->horn.g;
    for (const BandPlane* b : {&p.h, &p.e}) {
      if (b->level_db) {
        EXPECT_LE(*b->level_db, pattern_rise_bound_db(b->s, b == &p.h) + 0.05);
      }
    }
  }
  EXPECT_FALSE(far.points[0].h.level_db) << "33.7 dB above the axis at S 1.18";
  const BandSweep near =
      band_sweep(run, *report.rows[0].design, DesignPlan::kModifiedAngle, {8, 12, 9});
  for (const BandPoint& p : near.points) {
    EXPECT_FALSE(p.impossible) << p.freq_ghz;
    EXPECT_TRUE(p.gain_dbi && p.h.level_db && p.e.level_db) << p.freq_ghz;
  }
}

TEST(BandSweep, FrequenciesEndOnTheBandsEdges) {
  const std::vector<float> f = band_frequencies(default_band(10));
  ASSERT_EQ(f.size(), 9u);
  EXPECT_EQ(f.front(), 8.0f);
  EXPECT_EQ(f[4], 10.0f);
  EXPECT_EQ(f.back(), 12.0f);
  EXPECT_EQ(band_frequencies({3, 5, 1}), std::vector<float>{3});
}

}  // namespace
}  // namespace zolv
