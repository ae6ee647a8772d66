#include "base/fixed_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace zolv {
namespace {

constexpr int kSignificantDigits = 7;
constexpr int kFreeFieldWidth = 15;
constexpr int kFreeDecimals = 6;
constexpr int kMaxIntegerDigits = 39;    // of the largest float
constexpr int kMaxFractionDigits = 149;  // of 2^-149, the smallest float

// Every float is a finite binary fraction, so enough fixed-point digits give
// its exact decimal value; fraction digits past `size` are zeros or lie
// beyond what the caller asked for.
struct ExactDecimal {
  char digits[kMaxIntegerDigits + kMaxFractionDigits];  // integer, then fraction digits
  int size = 0;
  int point = 0;  // number of integer digits
  bool negative = false;
};

// Fraction digits past `max_fraction_digits` may be left out: rounding looks
// at one digit after the last it keeps, never further.
void exact_decimal(float v, int max_fraction_digits, ExactDecimal* out) {
  out->negative = std::signbit(v);
  // v = mantissa * 2^-fraction_bits, so it has at most fraction_bits
  // fraction digits.
  constexpr int kMantissaBits = std::numeric_limits<float>::digits;
  int exponent = 0;
  const float m = std::frexp(std::fabs(v), &exponent);
  const int fraction_bits = kMantissaBits - exponent;
  char* const begin = out->digits;

  // Most printed values: integer arithmetic on the mantissa, one digit at a
  // time, while ten times the remaining fraction fits in 64 bits.
  if (fraction_bits >= 0 && fraction_bits <= 60) {
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(m, kMantissaBits));
    const std::uint64_t mask = (std::uint64_t{1} << fraction_bits) - 1;
    char* end = std::to_chars(begin, begin + sizeof out->digits, mantissa >> fraction_bits).ptr;
    out->point = static_cast<int>(end - begin);
    const char* last = end + std::clamp(max_fraction_digits, 0, fraction_bits);
    for (std::uint64_t rest = mantissa & mask; rest != 0 && end < last; rest &= mask) {
      rest *= 10;
      *end++ = static_cast<char>('0' + (rest >> fraction_bits));
    }
    out->size = static_cast<int>(end - begin);
    return;
  }

  char buf[256];
  const char* end =
      std::to_chars(buf, buf + sizeof buf, std::fabs(static_cast<double>(v)),
                    std::chars_format::fixed, std::clamp(fraction_bits, 0, kMaxFractionDigits))
          .ptr;
  // No point is written when there are no fraction digits.
  const char* text = buf;
  const char* dot = std::find(text, end, '.');
  char* o = std::copy(text, dot, begin);
  out->point = static_cast<int>(o - begin);
  if (dot != end) o = std::copy(dot + 1, end, o);
  out->size = static_cast<int>(o - begin);
}

int first_nonzero(const char* digits, int size) {
  for (int i = 0; i < size; ++i) {
    if (digits[i] != '0') return i;
  }
  return -1;
}

// Writes the first `keep` digits to `out` (zeros past `size`), rounding half
// away from zero on the digit that follows; returns their count, one more
// after a carry. `out` holds keep + 1 characters.
int round_digits(const char* digits, int size, int keep, char* out) {
  if (keep <= 0) {
    // Everything is dropped: the value rounds to 0 or to one unit at `keep`.
    if (keep == 0 && size > 0 && digits[0] >= '5') {
      out[0] = '1';
      return 1;
    }
    return 0;
  }
  for (int i = 0; i < keep; ++i) out[i] = i < size ? digits[i] : '0';
  if (keep < size && digits[keep] >= '5') {
    int i = keep - 1;
    while (i >= 0 && out[i] == '9') out[i--] = '0';
    if (i >= 0) {
      ++out[i];
    } else {
      std::memmove(out + 1, out, static_cast<std::size_t>(keep));
      out[0] = '1';
      return keep + 1;
    }
  }
  return keep;
}

// One digit, six decimals and a signed two-digit exponent; returns the length.
int exponent_text(float v, char* out) {
  ExactDecimal x;
  exact_decimal(v, kMaxFractionDigits, &x);
  const int first = first_nonzero(x.digits, x.size);
  char mantissa[kSignificantDigits + 1];
  int exponent = 0;
  if (first < 0) {
    std::fill_n(mantissa, kSignificantDigits, '0');
  } else {
    exponent = x.point - 1 - first;
    const int n = round_digits(x.digits + first, x.size - first, kSignificantDigits, mantissa);
    if (n > kSignificantDigits) ++exponent;  // 9.9999995 -> 10.00000: the last digit goes
  }
  char* o = out;
  if (x.negative && first >= 0) *o++ = '-';
  *o++ = mantissa[0];
  *o++ = '.';
  o = std::copy(mantissa + 1, mantissa + kSignificantDigits, o);
  *o++ = 'E';
  *o++ = exponent < 0 ? '-' : '+';
  const int e = std::abs(exponent);
  if (e < 10) *o++ = '0';
  o = std::to_chars(o, o + 3, e).ptr;
  return static_cast<int>(o - out);
}

void pad_left(std::string& line, const char* text, std::size_t n, int w) {
  const auto width = static_cast<std::size_t>(w);
  if (n < width) line.append(width - n, ' ');
  line.append(text, n);
}

void fill(std::string& line, int w, char c) { line.append(static_cast<std::size_t>(w), c); }

}  // namespace

std::size_t fixed_text(float v, int d, char* out) {
  if (!std::isfinite(v)) return 0;
  d = std::clamp(d, 0, kMaxDecimals);
  ExactDecimal x;
  exact_decimal(v, d + 1, &x);
  const int first = first_nonzero(x.digits, x.size);

  // Round at the coarser of the d-th decimal and the seventh significant digit.
  int decimals = d;
  if (first >= 0) {
    const int leading_power = x.point - 1 - first;
    decimals = std::min(d, kSignificantDigits - 1 - leading_power);
  }
  char kept[kMaxIntegerDigits + kMaxDecimals + 2];
  const int n = round_digits(x.digits, x.size, x.point + decimals, kept);
  // A carry can lengthen the integer part by one digit.
  const int point = n - decimals;

  // Signed unless the magnitude is below one tenth of the last decimal place,
  // that is unless every digit down to decimal d + 1 is zero.
  char* o = out;
  if (x.negative && first >= 0 && first < x.point + d + 1) *o++ = '-';

  // Integer digits without leading zeros: the kept digits before the point,
  // and zeros for the places rounded away.
  const int whole_end = decimals >= 0 ? std::max(point, 0) : n;
  int lead = 0;
  while (lead < whole_end && kept[lead] == '0') ++lead;
  if (lead < whole_end) {
    o = std::copy(kept + lead, kept + whole_end, o);
    if (decimals < 0) o = std::fill_n(o, -decimals, '0');
  } else if (d == 0) {
    *o++ = '0';  // a bare point would show no number
  }
  *o++ = '.';
  if (decimals >= 0) {
    o = std::copy(kept + whole_end, kept + n, o);
    o = std::fill_n(o, d - decimals, '0');
  } else {
    o = std::fill_n(o, d, '0');
  }
  return static_cast<std::size_t>(o - out);
}

void append_fixed(std::string& line, float v, int w, int d) {
  char text[kFixedTextCapacity];
  const std::size_t n = fixed_text(v, d, text);
  if (n == 0 || n > static_cast<std::size_t>(w)) return fill(line, w, '*');
  pad_left(line, text, n, w);
}

void append_fixed_widening(std::string& line, float v, int w, int d) {
  char text[kFixedTextCapacity];
  const std::size_t n = fixed_text(v, d, text);
  if (n == 0) return fill(line, w, '*');
  pad_left(line, text, n, w);
}

void append_free_real(std::string& line, float v) {
  if (!std::isfinite(v)) return fill(line, kFreeFieldWidth, '*');
  const float magnitude = std::fabs(v);
  if (magnitude >= 1.0f && magnitude < 1e7f) {
    return append_fixed(line, v, kFreeFieldWidth, kFreeDecimals);
  }
  char text[16];
  const int n = exponent_text(v, text);
  pad_left(line, text, static_cast<std::size_t>(n), kFreeFieldWidth);
}

std::string format_fixed(float v, int w, int d) {
  std::string s;
  append_fixed(s, v, w, d);
  return s;
}

std::string format_fixed_widening(float v, int w, int d) {
  std::string s;
  append_fixed_widening(s, v, w, d);
  return s;
}

std::string format_free_real(float v) {
  std::string s;
  append_free_real(s, v);
  return s;
}

}  // namespace zolv
