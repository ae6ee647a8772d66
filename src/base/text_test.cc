/*
 * Pins the exact strings of the text helpers, mostly at the edges where rounding changes the
 * outcome: ties, values that round to zero, the 90 s and one hour limits, and input that is empty
 * or not a number.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zolv {
namespace {

TEST(DecimalsText, WritesPrintfsDigitsWholeHoweverLarge) {
  EXPECT_EQ(decimals_text(3.14159, 3), "3.142");
  // 2.5 is exact in binary, so this is a true tie and goes to the even digit.
  EXPECT_EQ(decimals_text(2.5, 0), "2");
  EXPECT_EQ(decimals_text(-1.255, 1), "-1.3");
  // 1e300 has 301 digits before the point: a fixed buffer would cut them.
  const std::string huge = decimals_text(1e300, 2);
  // The 3 are the point and two decimals.
  EXPECT_EQ(huge.size(), 301u + 3u);
  EXPECT_EQ(huge.substr(0, 3), "100");
  EXPECT_EQ(decimals_text(std::nan(""), 2), "nan");
}

TEST(DecimalsText, AZeroHasNoSign) {
  EXPECT_EQ(decimals_text(-0.001, 2), "0.00");
  EXPECT_EQ(decimals_text(-0.0, 1), "0.0");
  EXPECT_EQ(decimals_text(-0.4, 0), "0");
  // This one rounds to a nonzero digit, so its sign must survive.
  EXPECT_EQ(decimals_text(-0.006, 2), "-0.01");
  EXPECT_EQ(signed_decimals_text(-0.001, 2), "+0.00");
  EXPECT_EQ(signed_decimals_text(0.25, 2), "+0.25");
  EXPECT_EQ(signed_decimals_text(-1.3, 2), "-1.30");
}

TEST(JoinedText, PutsTheSeparatorBetweenItemsThatAreThere) {
  EXPECT_EQ(joined_text({}, ", "), "");
  EXPECT_EQ(joined_text({"a"}, ", "), "a");
  EXPECT_EQ(joined_text({"a", "b", "c"}, ", "), "a, b, c");
  // Empty items at either end leave no stray separator.
  EXPECT_EQ(joined_text({"", "b", ""}, ","), "b");
}

TEST(DurationText, RoundsToWhatAnEstimateHolds) {
  const struct {
    double seconds;
    const char* text;
    const char* rough;
  } cases[] = {
      {0, "0 s", "0 s"},
      {89.4, "89 s", "89 s"},
      {90, "1 min 30 s", "2 min"},
      {194, "3 min 10 s", "3 min"},
      {3599, "60 min 0 s", "60 min"},
      {3600 + 5 * 60 + 40, "1 h 5 min", "66 min"},
  };
  // Each row checks both forms, which part at 90 s: 1.5 minutes is a tie that the rough form
  // rounds to 2.
  for (const auto& c : cases) {
    EXPECT_EQ(duration_text(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(rough_duration_text(c.seconds), c.rough) << c.seconds;
  }
  EXPECT_EQ(duration_text(-1), "");
  EXPECT_EQ(duration_text(std::nan("")), "");
}

TEST(CountText, IsPluralButForOne) {
  EXPECT_EQ(count_text(1, "thread"), "1 thread");
  EXPECT_EQ(count_text(4, "thread"), "4 threads");
  EXPECT_EQ(count_text(0, "run"), "0 runs");
}

}  // namespace
}  // namespace zolv
