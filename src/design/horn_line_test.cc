/*
 * Checks that stored_horn gives the values a horn has after a trip through its text line. Rounded
 * values are fixed by hand, then compared with a line really written and parsed, and values
 * without a reading are covered last.
 */
#include "design/horn_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zolv {
namespace {

TEST(StoredHornTest, KeepsTheDecimalsOfTheLine) {
  // The field sets the decimals: 12.34567 as a side keeps three and becomes 12.346, 23.456 as an
  // angle keeps two and becomes 23.46.
  const HornRecord h{0.33333f, 12.34567f, 23.456f,  20.0004f, 0.123456f,
                     9.8765f,  14.444f,   18.8888f, 19.996f};
  const HornRecord l = stored_horn(h);
  EXPECT_EQ(l.s1, 0.3333f);
  EXPECT_EQ(l.d1, 12.346f);
  EXPECT_EQ(l.alpha1, 23.46f);
  EXPECT_EQ(l.r1, 20.0f);
  EXPECT_EQ(l.s2, 0.1235f);
  EXPECT_EQ(l.d2, 9.877f);
  EXPECT_EQ(l.alpha2, 14.44f);
  EXPECT_EQ(l.r2, 18.889f);
  EXPECT_EQ(l.g, 20.0f);
}

// Whatever the commands show must be what the dialogue reads back from its
// list, also for values that widen their fields.
TEST(StoredHornTest, IsTheLineReadBack) {
  // The second horn widens its fields: 123456.789 takes ten characters in a field of seven, and
  // -179.999 rounds to -180.00, seven in a field of five.
  const HornRecord horns[] = {
      {0.05f, 5.9512f, 11.1234f, 15.7777f, 0.2f, 7.0549f, 19.9949f, 10.5555f, 16.149f},
      {1.23456f, 123456.789f, -179.999f, 98765.4321f, 0.00004f, 0.0004f, 0.004f, 0.0005f, -3.005f},
      {-0.99995f, 1e9f, 89.995f, 1e-9f, 2.5f, 3.75f, 45.0f, 1234567.0f, 99.995f},
  };
  for (const HornRecord& h : horns) {
    HornRecord back;
    ASSERT_TRUE(parse_horn_record_line(horn_record_line(h), &back)) << horn_record_line(h);
    const HornRecord s = stored_horn(h);
    EXPECT_EQ(horn_record_line(s), horn_record_line(back));
    EXPECT_EQ(s.s1, back.s1);
    EXPECT_EQ(s.d1, back.d1);
    EXPECT_EQ(s.alpha1, back.alpha1);
    EXPECT_EQ(s.r1, back.r1);
    EXPECT_EQ(s.s2, back.s2);
    EXPECT_EQ(s.d2, back.d2);
    EXPECT_EQ(s.alpha2, back.alpha2);
    EXPECT_EQ(s.r2, back.r2);
    EXPECT_EQ(s.g, back.g);
  }
}

TEST(StoredHornTest, KeepsAValueWithoutAReading) {
  HornRecord h;
  h.g = std::numeric_limits<float>::quiet_NaN();
  h.d1 = std::numeric_limits<float>::infinity();
  const HornRecord s = stored_horn(h);
  // NaN equals nothing, itself included, so EXPECT_EQ could not check it.
  EXPECT_TRUE(std::isnan(s.g));
  EXPECT_EQ(s.d1, h.d1);
}

}  // namespace
}  // namespace zolv
