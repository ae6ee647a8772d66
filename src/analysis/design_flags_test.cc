#include "analysis/design_flags.h"

#include <gtest/gtest.h>

#include <vector>

#include "analysis/design_result.h"
#include "float_bits.h"
#include "wr90_run.h"

namespace zolv {
namespace {

// The level a design carries at its design angles is the one `--at E,H` at
// those angles reports for it, to the bit.
TEST(DesignFlags, AchievedTaperIsTheAnalysisAtTheDesignAngles) {
  const HornRun run = wr90_run();
  const DesignReport report = compute_designs(run, {}, {{20, 30}});
  for (const DesignRow& row : report.rows) {
    SCOPED_TRACE(row.s);
    ASSERT_TRUE(row.flags);
    const PairResult& at = row.pairs[0];  // E first
    EXPECT_EQ(bits(*row.flags->e.at_design.er), bits(*at.first.er));
    EXPECT_EQ(bits(*row.flags->h.at_design.er), bits(*at.second.er));
    const float miss = std::max(std::abs(*at.first.er + 10), std::abs(*at.second.er + 10));
    EXPECT_NEAR(*row.flags->taper_miss_db, miss, 1e-6f);
  }
}

// Figures worked out apart from the program, from the pattern tables as
// printed and the horns as listed (Se, B, Sh, A): a four-point Lagrange
// cubic in u, linear in s between rows, times the obliquity factor.
TEST(DesignFlags, LevelsAndDipsAgreeWithAnIndependentReading) {
  const HornRun run = wr90_run();
  const DesignReport report = compute_designs(run, {}, {});
  struct {
    int row;  // first series, S = row / 10
    float e_db, h_db, dip_e_db;
  } cases[] = {
      {2, -9.70f, -10.01f, 0.00f},
      {6, -9.77f, -9.96f, 0.39f},  // the peak leaves the axis, by less than 0.5 dB
      {8, -9.77f, -10.00f, 4.11f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    const DesignFlags& f = *report.rows[static_cast<std::size_t>(c.row - 1)].flags;
    EXPECT_NEAR(*f.e.at_design.er, c.e_db, 0.02f);
    EXPECT_NEAR(*f.h.at_design.er, c.h_db, 0.02f);
    EXPECT_NEAR(*f.e.dip_db, c.dip_e_db, 0.03f);
    EXPECT_EQ(f.e.split_beam, c.dip_e_db > kSplitBeamDb);
  }
}

TEST(DesignFlags, EachFlagWhereItsFindingHolds) {
  const HornRun run = wr90_run();
  struct Case {
    float s;
    bool typed;
    bool taper_missed, beyond_e, split_e, s_beyond_e, outside_series, small_h, low_gain;
    bool map_off_e;  // the full-wave map's horns with S within 0.1 were off in E
  } cases[] = {
      {0.2f, false, false, false, false, false, false, false, false, true},
      {0.8f, false, false, false, true, false, false, true, true, false},
      // u = 4.34 at 20 degrees in the E plane: extrapolated, 2.1 dB off.
      {1.0f, false, true, true, true, false, false, true, true, false},
      // Read off the series' curve below its first point: -23.2 dB at 20 degrees.
      {0.05f, true, true, false, false, false, true, true, false, true},
      // G = 797 dBi from tables that end at S = 1.
      {5.0f, true, true, true, false, true, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s);
    const DesignReport report =
        compute_designs(run, c.typed ? std::vector<float>{c.s} : std::vector<float>{}, {});
    const DesignRow* row = nullptr;
    for (const DesignRow& r : report.rows) {
      if (r.s == c.s) row = &r;
    }
    ASSERT_TRUE(row && row->flags);
    const DesignFlags& f = *row->flags;
    EXPECT_EQ(f.taper_missed, c.taper_missed);
    EXPECT_EQ(f.e.beyond_tables, c.beyond_e);
    EXPECT_FALSE(f.h.beyond_tables);
    EXPECT_EQ(f.e.split_beam, c.split_e);
    EXPECT_FALSE(f.h.split_beam);
    EXPECT_EQ(f.e.s_beyond_tables, c.s_beyond_e);
    EXPECT_FALSE(f.h.s_beyond_tables);
    EXPECT_EQ(f.s_outside_series, c.outside_series);
    EXPECT_EQ(f.h.small_aperture, c.small_h);
    EXPECT_FALSE(f.e.small_aperture);
    EXPECT_EQ(f.low_gain, c.low_gain);
    EXPECT_EQ(f.e.map_off, c.map_off_e);
    EXPECT_FALSE(f.h.map_off);
    EXPECT_EQ(f.any(), c.taper_missed || c.split_e || c.small_h || c.low_gain || c.outside_series ||
                           c.map_off_e);
  }
}

}  // namespace
}  // namespace zolv
