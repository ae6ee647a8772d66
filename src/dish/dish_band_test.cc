#include "dish/dish_band.h"

#include <gtest/gtest.h>

#include <vector>

#include "dish/chosen_horn_fixture.h"
#include "dish/dish_choice.h"

namespace zolv {
namespace {

struct BandCase {
  const char* name;
  Reflector reflector;
};

// At the design frequency the band gives the dish's own row; elsewhere the
// built feed stays where it was put, so a feed free to move does no worse.
TEST(DishBand, TheBuiltFeedAcrossTheBand) {
  const std::vector<BandCase> cases = {
      {"prime focus", {0.45f, 60, {}, {}, {}}},
      {"offset", {0.6f, 60, 10.0f, {}, {}}},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.name);
    const DishReport report = chosen_horn(c.reflector);
    ASSERT_TRUE(report.chosen);
    const DishResult& own = report.rows[*report.chosen].result;
    DishBand band;
    ASSERT_TRUE(dish_band(report, {9.4f, 11.4f, 3}, &band).ok());
    ASSERT_EQ(band.points.size(), 3u);
    const DishResult& mid = band.points[1].result;
    ASSERT_EQ(band.points[1].freq_ghz, 10.4f);
    ASSERT_TRUE(mid.efficiency && own.efficiency);
    EXPECT_FLOAT_EQ(mid.efficiency->aperture, own.efficiency->aperture);
    EXPECT_FLOAT_EQ(mid.efficiency->spillover, own.efficiency->spillover);
    EXPECT_FLOAT_EQ(mid.efficiency->polarisation, own.efficiency->polarisation);
    EXPECT_FLOAT_EQ(*mid.directivity_dbi, *own.directivity_dbi);
    EXPECT_EQ(mid.edge_h_db, own.edge_h_db);
    EXPECT_EQ(mid.upper_rim_db, own.upper_rim_db);
    EXPECT_EQ(mid.blockage, own.blockage);
    for (const DishBandPoint& p : band.points) {
      ASSERT_TRUE(p.result.efficiency);
      EXPECT_EQ(p.result.feed_distance_cm, own.feed_distance_cm);
    }
    const HornRun& run = report.runs[report.rows[*report.chosen].run];
    HornFeed free = horn_feed(run.setup, report.rows[*report.chosen].stored);
    for (const DishBandPoint& p : {band.points.front(), band.points.back()}) {
      free.wl = p.wl;
      free.aperture.wl_cm = p.wl;
      const DishResult moved = horn_dish_result(free, report.geometry, report.reflector);
      ASSERT_TRUE(moved.efficiency);
      EXPECT_GE(moved.efficiency->aperture, p.result.efficiency->aperture - 1e-6f);
    }
    // A dish twice as many wavelengths across gains about 6 dB less the
    // efficiency's change: the directivity rises with frequency.
    EXPECT_GT(*band.points.back().result.directivity_dbi, *mid.directivity_dbi);
  }
}

// Without a chosen horn there is no band.
TEST(DishBand, NoChosenHornNoBand) {
  DishReport report;
  DishBand band;
  EXPECT_FALSE(dish_band(report, {9, 11, 3}, &band).ok());
}

}  // namespace
}  // namespace zolv
