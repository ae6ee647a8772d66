/*
 * Checks the number readers in two ways. Tables pin the outcome for hand-picked lines, covering
 * item ends, sign and exponent forms and the range limits. A randomized comparison then holds the
 * integer path and parse_real to the exact bits that strtof gives, and counts how often the
 * integer path answered so that the comparison cannot pass without exercising it.
 */
#include "base/number_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace zolv {
namespace {

constexpr AnswerKind kBlank = AnswerKind::kBlank;
constexpr AnswerKind kNumber = AnswerKind::kNumber;
constexpr AnswerKind kUnreadable = AnswerKind::kUnreadable;

// value is compared only when kind is kNumber; the 0 in the other rows is filler.
struct RealCase {
  const char* line;
  AnswerKind kind;
  float value;
};

// The rows go from item splitting and accepted forms through underflow and blank lines to rejected
// syntax and overflow. "1 e5" reads as 1 because the blank ends the item before the exponent.
const RealCase kRealCases[] = {
    {"  7.5,3", kNumber, 7.5f},
    {"7.5 junk", kNumber, 7.5f},
    {"\t\t2.5", kNumber, 2.5f},
    {"2.5\t9", kNumber, 2.5f},
    {"1 e5", kNumber, 1.0f},
    {"10", kNumber, 10.0f},
    {"+6", kNumber, 6.0f},
    {"-.5", kNumber, -0.5f},
    {"5.", kNumber, 5.0f},
    {"1.e1", kNumber, 10.0f},
    {"1d2", kNumber, 100.0f},
    {"1D-2", kNumber, 0.01f},
    {"2.5E+1", kNumber, 25.0f},
    {"0.1", kNumber, 0.1f},
    {"3.4028235e38", kNumber, std::numeric_limits<float>::max()},  // rounds down to the largest
    // Underflow is a value too small to hold, not a missing one: it reads as
    // the nearest float.
    {"1e-45", kNumber, std::numeric_limits<float>::denorm_min()},
    {"1e-50", kNumber, 0.0f},
    {"-1e-50", kNumber, -0.0f},
    {"", kBlank, 0},
    {"   ", kBlank, 0},
    {" \t ", kBlank, 0},
    {"12abc", kUnreadable, 0},
    {"S=0.4", kUnreadable, 0},
    {"nan", kUnreadable, 0},
    {"inf", kUnreadable, 0},
    {"-infinity", kUnreadable, 0},
    {"0x10", kUnreadable, 0},
    {"+", kUnreadable, 0},
    {"-", kUnreadable, 0},
    {".", kUnreadable, 0},
    {"-.e1", kUnreadable, 0},
    {"1e", kUnreadable, 0},
    {"1e+", kUnreadable, 0},
    {"e5", kUnreadable, 0},
    {"1e5.0", kUnreadable, 0},
    {"1.2.3", kUnreadable, 0},
    {"--5", kUnreadable, 0},
    {"5-", kUnreadable, 0},
    {"1e39", kUnreadable, 0},
    {"-1e39", kUnreadable, 0},
    {"3.4028236e38", kUnreadable, 0},  // past the midpoint to 2^128
    {"1e999999999999", kUnreadable, 0},
};

TEST(ParseRealTest, Table) {
  for (const RealCase& c : kRealCases) {
    // No row expects -123, so a parser that reports kNumber without storing a value is caught.
    float value = -123.0f;
    EXPECT_EQ(parse_real(c.line, &value), c.kind) << '"' << c.line << '"';
    if (c.kind == kNumber) {
      EXPECT_EQ(value, c.value) << '"' << c.line << '"';
      // -0.0f == 0.0f holds, so only the sign bit shows that "-1e-50" kept its minus.
      EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << '"' << c.line << '"';
    }
  }
}

struct WholeCase {
  const char* line;
  AnswerKind kind;
  std::int32_t value;
};

// Both ends of the 32-bit range are paired with their nearest neighbour outside it. Real forms are
// refused even when their value is whole, as in "3.0" and "3e0".
const WholeCase kWholeCases[] = {
    {"3", kNumber, 3},
    {"  3  x", kNumber, 3},
    {"\t7,2", kNumber, 7},
    {"+6", kNumber, 6},
    {"-0", kNumber, 0},
    {"0007", kNumber, 7},
    {"2147483647", kNumber, 2147483647},
    {"-2147483648", kNumber, std::numeric_limits<std::int32_t>::min()},
    {"", kBlank, 0},
    {" \t", kBlank, 0},
    {"2.5", kUnreadable, 0},
    {"3.0", kUnreadable, 0},
    {"3.", kUnreadable, 0},
    {"3e0", kUnreadable, 0},
    {"3d0", kUnreadable, 0},
    {"2147483648", kUnreadable, 0},
    {"-2147483649", kUnreadable, 0},
    {"99999999999999999999999", kUnreadable, 0},
    {"+", kUnreadable, 0},
    {"-", kUnreadable, 0},
    {"3a", kUnreadable, 0},
    {"a3", kUnreadable, 0},
};

TEST(ParseWholeTest, Table) {
  for (const WholeCase& c : kWholeCases) {
    std::int32_t value = -123;
    EXPECT_EQ(parse_whole(c.line, &value), c.kind) << '"' << c.line << '"';
    if (c.kind == kNumber) {
      EXPECT_EQ(value, c.value) << '"' << c.line << '"';
    }
  }
}

// The integer path must give the float the general reader gives, bit for
// bit: many plain decimals against strtof, the boundaries of the path
// (2^24 digits, ten decimals) on both sides, and every sign and point place.
TEST(PlainDecimalTest, SameFloatAsTheGeneralReader) {
  // 16777215 is the last digit value the integer path takes and 16777216 the first it declines,
  // wherever the point stands. ".0000000001" uses all ten decimals. The long run of zeros before
  // 1.5 shows that the limit is on the value of the digits, not on their count.
  std::vector<std::string> items = {
      "0",           "-0",           "+0",         "0.",           ".0",
      "16777215",    "16777216",     "1677721.5",  "1.6777215",    "-16777215",
      ".0000000001", "0.0000000001", "9999999999", "1.0000000001", "00000000000000000000000001.5",
      "0.1",         "0.3",          "2.286",      "10",           "0.4500",
      "1.2000"};
  // A fixed seed, so that a failing item turns up again on the next run.
  std::mt19937 rng(7);
  // Up to ten digits, so that items fall on both sides of the 2^24 limit, which eight digits can
  // reach.
  std::uniform_int_distribution<int> length(1, 10);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> sign(0, 2);
  for (int i = 0; i < 300000; ++i) {
    std::string digits;
    const int n = length(rng);
    for (int k = 0; k < n; ++k) digits += static_cast<char>('0' + digit(rng));
    // The point may stand before the first digit (0), after the last (n) or anywhere between.
    const auto point = static_cast<std::size_t>(std::uniform_int_distribution<int>(0, n)(rng));
    // The second draw happens only if the first gave no minus: about 3/9 of the items get a minus,
    // 2/9 a plus and 4/9 no sign.
    std::string item = sign(rng) == 0 ? "-" : sign(rng) == 0 ? "+" : "";
    item += digits.substr(0, point);
    // With no digits after it the point is optional, so even rounds write "12." and odd rounds
    // "12".
    if (point < digits.size() || i % 2 == 0) item += '.';
    item += digits.substr(point);
    items.push_back(item);
  }
  // Counts the items the integer path answered. Those of at most seven digits always qualify,
  // which is about 210,000 of the 300,000 random ones and leaves some room above the bound checked
  // below.
  int fast = 0;
  for (const std::string& item : items) {
    const float general = std::strtof(item.c_str(), nullptr);
    const std::optional<float> v = plain_decimal(item);
    if (v) {
      // Comparing bits instead of values also tells -0 from 0.
      ASSERT_EQ(std::bit_cast<std::uint32_t>(*v), std::bit_cast<std::uint32_t>(general)) << item;
      ++fast;
    }
    float read = 0;
    // parse_real must give the same float whether or not the integer path took the item.
    ASSERT_EQ(parse_real(item, &read), kNumber) << item;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(general)) << item;
  }
  // Most answers take the integer path; those past its bounds do not.
  EXPECT_GT(fast, 200000);
  // Each item breaks one condition of the integer path: digits of 2^24 or more with and without a
  // point, eleven decimals, an exponent, or no digit at all.
  for (const char* beyond : {"16777216", "1.6777216", ".00000000001", "1e2", "1d2", "", "-", "."}) {
    EXPECT_FALSE(plain_decimal(beyond).has_value()) << beyond;
  }
}

}  // namespace
}  // namespace zolv
