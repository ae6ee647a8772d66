#include "cli/horn_options.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

TEST(HornOptions, NumbersAreReadAsTheDialogueReadsThem) {
  EXPECT_EQ(read_option_number("10"), 10.0f);
  EXPECT_EQ(read_option_number("2.5e1"), 25.0f);
  EXPECT_EQ(read_option_number(".45"), 0.45f);
  for (const char* bad : {"", "x", "10 20", "10,", "1e99", "nan"}) {
    EXPECT_FALSE(read_option_number(bad)) << bad;
  }
}

TEST(HornOptions, CommaItemsKeepEmptyOnes) {
  using Items = std::vector<std::string>;
  EXPECT_EQ(comma_items(""), Items{});
  EXPECT_EQ(comma_items("2.5"), Items{"2.5"});
  EXPECT_EQ(comma_items("2.5,1.2"), (Items{"2.5", "1.2"}));
  EXPECT_EQ(comma_items(","), (Items{"", ""}));
  EXPECT_EQ(comma_items("0.2,,0.3,"), (Items{"0.2", "", "0.3", ""}));
}

}  // namespace
}  // namespace zolv
