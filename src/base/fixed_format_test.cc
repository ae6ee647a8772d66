#include "base/fixed_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "exact_decimal_reference.h"

namespace zolv {
namespace {

using testing::Exact;
using testing::reference_fixed;
using testing::reference_free;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kMax = std::numeric_limits<float>::max();
constexpr float kTiny = std::numeric_limits<float>::denorm_min();

struct FixedCase {
  float value;
  int w;
  int d;
  const char* text;
};

// Expected texts come from the exact binary value of each float, e.g. 9.995f
// is 9.99499988..., 0.01f is 0.00999999977..., 123456.789f is 123456.7890625.
const FixedCase kFixedCases[] = {
    // Everyday fields.
    {-0.004f, 6, 2, "  -.00"},
    {0.5f, 6, 2, "   .50"},
    {-0.5f, 6, 2, "  -.50"},
    {1.57988f, 4, 2, "1.58"},
    {0.8636f, 4, 2, " .86"},
    {0.1f, 7, 4, "  .1000"},
    {7.5f, 7, 3, "  7.500"},
    {15.0f, 7, 3, " 15.000"},
    {21.428572f, 15, 6, "      21.428570"},
    // Too wide, also by exactly one character.
    {12.5f, 4, 2, "****"},
    {10.0f, 4, 2, "****"},
    {1000.0f, 7, 3, "*******"},
    {-10.0f, 5, 2, "*****"},
    {-0.5f, 3, 2, "***"},
    {0.0f, 2, 2, "**"},
    {100.0f, 6, 2, "100.00"},
    {-99.99f, 6, 2, "-99.99"},
    // Halves that the float holds exactly go away from zero.
    {0.125f, 5, 2, "  .13"},
    {-0.125f, 5, 2, " -.13"},
    {0.375f, 4, 2, " .38"},
    {20.125f, 5, 2, "20.13"},
    {2.5f, 3, 0, " 3."},
    {-2.5f, 3, 0, "-3."},
    {0.5f, 2, 0, "1."},
    // Decimal halves that the float holds just below or above.
    {9.995f, 4, 2, "9.99"},
    {0.35f, 4, 1, "  .3"},
    {0.45f, 3, 1, " .4"},
    {99.995f, 6, 2, "100.00"},
    {0.12345f, 7, 4, "  .1235"},
    // Carries into a new leading digit.
    {9.9999f, 5, 2, "10.00"},
    {9.996f, 4, 2, "****"},
    {0.99999f, 4, 2, "1.00"},
    {0.999f, 3, 2, "***"},
    {0.999f, 4, 2, "1.00"},
    {0.01f, 12, 10, " .0100000000"},
    // Seven significant digits; further positions print as 0.
    {123456.789f, 12, 4, " 123456.8000"},
    {1234567.5f, 10, 1, " 1234568.0"},
    {16777216.0f, 12, 2, " 16777220.00"},
    {0.1234567891f, 12, 10, " .1234568000"},
    {999.9995f, 10, 6, "999.999500"},
    {0.00999995f, 12, 10, " .0099999500"},
    {1e-10f, 22, 20, " .00000000010000000000"},
    {kMax, 45, 2, "   340282300000000000000000000000000000000.00"},
    {kMax, 41, 2, "*****************************************"},
    // The sign of a value that rounds to zero.
    {-0.0004f, 6, 2, "   .00"},
    {-0.001f, 6, 2, "  -.00"},
    {-0.0009999f, 6, 2, "   .00"},
    {-kTiny, 6, 2, "   .00"},
    {-0.0f, 5, 2, "  .00"},
    {0.0f, 5, 2, "  .00"},
    // No number to show.
    {kNaN, 6, 2, "******"},
    {kInf, 6, 2, "******"},
    {-kInf, 4, 1, "****"},
};

TEST(FormatFixedTest, Table) {
  for (const FixedCase& c : kFixedCases) {
    EXPECT_EQ(format_fixed(c.value, c.w, c.d), c.text) << c.value << " as F" << c.w << "." << c.d;
  }
}

TEST(FormatFixedTest, WideningKeepsTheDigitsInsteadOfAsterisks) {
  EXPECT_EQ(format_fixed_widening(12345.678f, 7, 3), "12345.680");
  EXPECT_EQ(format_fixed_widening(-1234.567f, 7, 3), "-1234.567");
  EXPECT_EQ(format_fixed_widening(0.1f, 7, 4), "  .1000");
  EXPECT_EQ(format_fixed_widening(kNaN, 7, 4), "*******");
}

struct FreeCase {
  float value;
  const char* text;
};

const FreeCase kFreeCases[] = {
    {15.0f, "      15.000000"},      {-15.0f, "     -15.000000"},
    {1.0f, "       1.000000"},       {-1.0f, "      -1.000000"},
    {21.428572f, "      21.428570"}, {123456.789f, "  123456.800000"},
    {9999999.0f, " 9999999.000000"}, {-9999999.0f, "-9999999.000000"},
    {1e7f, "   1.000000E+07"},       {0.5f, "   5.000000E-01"},
    {-0.5f, "  -5.000000E-01"},      {0.99999994f, "   9.999999E-01"},
    {1e-5f, "   1.000000E-05"},  // 9.99999975e-6 carries into the exponent
    {0.0f, "   0.000000E+00"},       {-0.0f, "   0.000000E+00"},
    {kTiny, "   1.401298E-45"},      {kMax, "   3.402823E+38"},
    {-kMax, "  -3.402823E+38"},      {kNaN, "***************"},
    {-kInf, "***************"},
};

TEST(FormatFreeRealTest, Table) {
  for (const FreeCase& c : kFreeCases) {
    EXPECT_EQ(format_free_real(c.value), c.text) << c.value;
  }
}

TEST(FormatFixedTest, MatchesExactDecimalReference) {
  std::mt19937 rng(20240611);
  std::vector<float> values;
  values.reserve(7502);
  // Any bit pattern: mostly huge or tiny magnitudes.
  for (int i = 0; i < 3000; ++i) {
    values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(rng())));
  }
  // Magnitudes between 1e-9 and 1e10, where digits meet decimals.
  std::uniform_int_distribution<std::uint32_t> mid_exponent(97, 160);
  for (int i = 0; i < 3000; ++i) {
    const std::uint32_t bits = (rng() & 0x807fffff) | (mid_exponent(rng) << 23);
    values.push_back(std::bit_cast<float>(bits));
  }
  // Short binary fractions: exact halves at some decimal.
  std::uniform_int_distribution<int> small(-5000, 5000);
  std::uniform_int_distribution<int> shift(0, 12);
  for (int i = 0; i < 1500; ++i) {
    values.push_back(std::ldexp(static_cast<float>(small(rng)), -shift(rng)));
  }
  values.push_back(kNaN);
  values.push_back(-kInf);

  std::uniform_int_distribution<int> any_width(1, 48);
  int checked = 0;
  for (const float v : values) {
    const std::optional<Exact> x = std::isfinite(v) ? std::optional<Exact>(v) : std::nullopt;
    ASSERT_EQ(format_free_real(v), x ? reference_free(*x) : std::string(15, '*'))
        << std::hexfloat << v;
    for (int d = 0; d <= 20; ++d) {
      const std::optional<std::string> text =
          x ? std::optional<std::string>(reference_fixed(*x, d)) : std::nullopt;
      // No layout has a field without decimals; what it shows for a value
      // that rounds to zero is left open.
      if (d == 0 && text && text->find_first_of("0123456789") == std::string::npos) continue;
      const int len = text ? static_cast<int>(text->size()) : 3;
      for (const int w : {len, len - 1, any_width(rng)}) {
        if (w < 1) continue;
        const std::string want = text && len <= w
                                     ? std::string(static_cast<std::size_t>(w - len), ' ') + *text
                                     : std::string(static_cast<std::size_t>(w), '*');
        ASSERT_EQ(format_fixed(v, w, d), want) << std::hexfloat << v << " as F" << w << "." << d;
        const std::string widened = text && len > w ? *text : want;
        ASSERT_EQ(format_fixed_widening(v, w, d), widened)
            << std::hexfloat << v << " as F" << w << "." << d;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 250000);
}

}  // namespace
}  // namespace zolv
