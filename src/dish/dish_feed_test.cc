#include "dish/dish_feed.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace zolv {
namespace {

DishRow row(std::optional<float> aperture, std::vector<SetAsideReason> reasons = {}) {
  DishRow r;
  if (aperture) {
    r.result.efficiency = Efficiency();
    r.result.efficiency->aperture = *aperture;
  }
  r.reasons = std::move(reasons);
  return r;
}

// A row with a reason against it is never chosen however high its e_ap; of
// the rest the highest wins, the first of equals, and each other one says by
// how much it fell short.
TEST(ChooseFeed, TheBestRowNoReasonRulesOut) {
  std::vector<DishRow> rows = {
      row(0.70f, {{SetAside::kTaperMissed, 1.2f}}),
      row(0.60f),
      row(0.65f),
      row(std::nullopt, {{SetAside::kNoNumber, std::nullopt}}),
      row(0.65f),
  };
  const std::optional<std::size_t> chosen = choose_feed(rows);
  ASSERT_EQ(chosen, 2u);
  EXPECT_TRUE(rows[2].reasons.empty());
  ASSERT_EQ(rows[1].reasons.size(), 1u);
  EXPECT_EQ(rows[1].reasons[0].why, SetAside::kLower);
  EXPECT_NEAR(*rows[1].reasons[0].figure, 0.05f, 1e-6);
  EXPECT_EQ(rows[4].reasons[0].why, SetAside::kLower);
  EXPECT_EQ(*rows[4].reasons[0].figure, 0.0f);
  // The rows already ruled out keep their own reason alone.
  ASSERT_EQ(rows[0].reasons.size(), 1u);
  EXPECT_EQ(rows[0].reasons[0].why, SetAside::kTaperMissed);
  EXPECT_EQ(rows[3].reasons.size(), 1u);
}

TEST(ChooseFeed, NoneWhenEveryRowIsRuledOut) {
  std::vector<DishRow> rows = {row(0.7f, {{SetAside::kWiderThanDish, 130.0f}}),
                               row(0.6f, {{SetAside::kSplitBeam, std::nullopt}})};
  EXPECT_FALSE(choose_feed(rows));
  EXPECT_EQ(rows[0].reasons.size(), 1u);
  EXPECT_EQ(rows[1].reasons.size(), 1u);
}

}  // namespace
}  // namespace zolv
