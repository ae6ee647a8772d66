/*
 * Checks how option texts become floats and lists, and the exact wording when they do not. The
 * number tests pin the line between accepted, too large and not finite; the list test pins that
 * splitting drops nothing.
 */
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

// What is not a number says why, in the user's words, for every option.
TEST(HornOptions, AValueThatIsNoNumberSaysWhy) {
  // 1e308 fits a double but not a float, so it is called too large, while 1e400 exceeds even a
  // double and is answered like inf. Hexadecimal 0x10 is refused, although strtod would take it.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"x", "--f-over-d x: not a number"},
      {"0x10", "--f-over-d 0x10: not a number"},
      {"", "--f-over-d: the value is empty; give a number"},
      {"-inf", "--f-over-d -inf: give a finite number"},
      {"inf", "--f-over-d inf: give a finite number"},
      {"NaN", "--f-over-d NaN: give a finite number"},
      {"1e400", "--f-over-d 1e400: give a finite number"},
      {"1e308", "--f-over-d 1e308: too large a number (at most 3.4028235e+38 in size)"},
      {"-4e38", "--f-over-d -4e38: too large a number (at most 3.4028235e+38 in size)"},
  };
  for (const auto& c : cases) {
    float v = 0;
    const Status s = read_number("--f-over-d", c.text, &v);
    EXPECT_TRUE(s.is_usage()) << c.text;
    EXPECT_EQ(s.message(), c.message);
  }
  float v = 0;
  EXPECT_TRUE(read_number("--f-over-d", "3e38", &v).ok());
  EXPECT_EQ(v, 3e38f);
}

TEST(HornOptions, CommaItemsKeepEmptyOnes) {
  using Items = std::vector<std::string>;
  EXPECT_EQ(comma_items(""), Items{});
  EXPECT_EQ(comma_items("2.5"), Items{"2.5"});
  EXPECT_EQ(comma_items("2.5,1.2"), (Items{"2.5", "1.2"}));
  EXPECT_EQ(comma_items(","), (Items{"", ""}));
  // Three commas give four items: the empty one between neighbours and the one after the last
  // comma both stay.
  EXPECT_EQ(comma_items("0.2,,0.3,"), (Items{"0.2", "", "0.3", ""}));
}

}  // namespace
}  // namespace zolv
