#include "base/decimals_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zolv {
namespace {

TEST(DecimalsText, WritesPrintfsDigitsWholeHoweverLarge) {
  EXPECT_EQ(decimals_text(3.14159, 3), "3.142");
  EXPECT_EQ(decimals_text(-0.001, 2), "-0.00");
  EXPECT_EQ(decimals_text(2.5, 0), "2");
  // 1e300 has 301 digits before the point: a fixed buffer would cut them.
  const std::string huge = decimals_text(1e300, 2);
  EXPECT_EQ(huge.size(), 301u + 3u);
  EXPECT_EQ(huge.substr(0, 3), "100");
  EXPECT_EQ(decimals_text(std::nan(""), 2), "nan");
}

}  // namespace
}  // namespace zolv
