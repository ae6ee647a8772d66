#include "base/fixed_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace zolv {
namespace {

constexpr int kSignificantDigits = 7;
constexpr int kFreeFieldWidth = 15;
constexpr int kFreeDecimals = 6;
constexpr int kMaxFractionDigits = 149;  // of 2^-149, the smallest float

// Every float is a finite binary fraction, so enough fixed-point digits give
// its exact decimal value; fraction digits past the end of `digits` are zeros
// or lie beyond what the caller asked for.
struct ExactDecimal {
  std::string digits;  // integer digits followed by fraction digits
  int point = 0;       // number of integer digits
  bool negative = false;
};

// Fraction digits past `max_fraction_digits` may be left out: rounding looks
// at one digit after the last it keeps, never further.
ExactDecimal exact_decimal(float v, int max_fraction_digits) {
  ExactDecimal out;
  out.negative = std::signbit(v);
  // v = mantissa * 2^-fraction_bits, so it has at most fraction_bits
  // fraction digits (149 for 2^-149, the smallest float).
  constexpr int kMantissaBits = std::numeric_limits<float>::digits;
  int exponent = 0;
  const float m = std::frexp(std::fabs(v), &exponent);
  const int fraction_bits = kMantissaBits - exponent;

  // Most printed values: integer arithmetic on the mantissa, one digit at a
  // time, while ten times the remaining fraction fits in 64 bits.
  if (fraction_bits >= 0 && fraction_bits <= 60) {
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(m, kMantissaBits));
    const std::uint64_t mask = (std::uint64_t{1} << fraction_bits) - 1;
    char buf[96];  // at most 8 integer and 60 fraction digits
    char* end = std::to_chars(buf, buf + sizeof buf, mantissa >> fraction_bits).ptr;
    out.point = static_cast<int>(end - buf);
    const char* last = end + std::clamp(max_fraction_digits, 0, fraction_bits);
    for (std::uint64_t rest = mantissa & mask; rest != 0 && end < last; rest &= mask) {
      rest *= 10;
      *end++ = static_cast<char>('0' + (rest >> fraction_bits));
    }
    out.digits.assign(buf, end);
    return out;
  }

  char buf[256];
  auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, std::fabs(static_cast<double>(v)),
                    std::chars_format::fixed, std::clamp(fraction_bits, 0, kMaxFractionDigits));
  (void)ec;  // the buffer always suffices for a float
  std::string_view text(buf, static_cast<std::size_t>(end - buf));
  // No point is written when there are no fraction digits.
  const std::size_t dot = std::min(text.find('.'), text.size());
  out.point = static_cast<int>(dot);
  out.digits.reserve(text.size());
  out.digits.append(text.substr(0, dot));
  if (dot < text.size()) out.digits.append(text.substr(dot + 1));
  return out;
}

int first_nonzero(const std::string& digits) {
  const std::size_t pos = digits.find_first_not_of('0');
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

// Keeps the first `keep` digits, rounding half away from zero on the digit
// that follows; returns the kept digits, possibly one longer after a carry.
// Digits past the end of `digits` are zeros.
std::string round_digits(const std::string& digits, int keep) {
  if (keep <= 0) {
    // Everything is dropped: the value rounds to 0 or to one unit at `keep`.
    const bool up = keep == 0 && digits[0] >= '5';
    return up ? std::string("1") : std::string();
  }
  const auto k = static_cast<std::size_t>(keep);
  std::string kept = digits.substr(0, k);
  kept.resize(k, '0');
  if (k < digits.size() && digits[k] >= '5') {
    int i = keep - 1;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') {
      kept[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i < 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[static_cast<std::size_t>(i)];
    }
  }
  return kept;
}

std::string fill(int w, char c) { return std::string(static_cast<std::size_t>(w), c); }

std::string pad_left(const std::string& text, int w) {
  const int n = static_cast<int>(text.size());
  return n >= w ? text : fill(w - n, ' ') + text;
}

std::string exponent_text(float v) {
  const ExactDecimal x = exact_decimal(v, kMaxFractionDigits);
  const int first = first_nonzero(x.digits);
  std::string mantissa;
  int exponent = 0;
  if (first < 0) {
    mantissa = fill(kSignificantDigits, '0');
  } else {
    exponent = x.point - 1 - first;
    mantissa = round_digits(x.digits.substr(static_cast<std::size_t>(first)), kSignificantDigits);
    if (static_cast<int>(mantissa.size()) > kSignificantDigits) {  // 9.9999995 -> 10.00000
      mantissa.pop_back();
      ++exponent;
    }
  }
  std::string out;
  if (x.negative && first >= 0) out += '-';
  out += mantissa[0];
  out += '.';
  out.append(mantissa, 1, std::string::npos);
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  const int e = std::abs(exponent);
  if (e < 10) out += '0';
  out += std::to_string(e);
  return out;
}

}  // namespace

std::optional<std::string> fixed_text(float v, int d) {
  if (!std::isfinite(v)) return std::nullopt;
  const ExactDecimal x = exact_decimal(v, std::max(d, 0) + 1);
  const int first = first_nonzero(x.digits);

  // Round at the coarser of the d-th decimal and the seventh significant digit.
  int decimals = d;
  if (first >= 0) {
    const int leading_power = x.point - 1 - first;
    decimals = std::min(d, kSignificantDigits - 1 - leading_power);
  }
  std::string kept = round_digits(x.digits, x.point + decimals);
  // A carry can lengthen the integer part by one digit.
  const int point = static_cast<int>(kept.size()) - decimals;

  std::string whole;
  std::string fraction;
  if (decimals >= 0) {
    whole = kept.substr(0, static_cast<std::size_t>(std::max(point, 0)));
    fraction = kept.substr(static_cast<std::size_t>(std::max(point, 0)));
    fraction.append(static_cast<std::size_t>(d - decimals), '0');
  } else {
    whole = kept + fill(-decimals, '0');
    fraction = fill(d, '0');
  }
  const std::size_t lead = whole.find_first_not_of('0');
  whole = lead == std::string::npos ? std::string() : whole.substr(lead);
  if (whole.empty() && d == 0) whole.push_back('0');  // a bare point would show no number

  // Signed unless the magnitude is below one tenth of the last decimal place,
  // that is unless every digit down to decimal d + 1 is zero.
  bool sign = false;
  if (x.negative && first >= 0) sign = first < x.point + d + 1;

  std::string out;
  if (sign) out += '-';
  out += whole;
  out += '.';
  out += fraction;
  return out;
}

std::string format_fixed(float v, int w, int d) {
  const std::optional<std::string> text = fixed_text(v, d);
  if (!text || static_cast<int>(text->size()) > w) return fill(w, '*');
  return pad_left(*text, w);
}

std::string format_fixed_widening(float v, int w, int d) {
  const std::optional<std::string> text = fixed_text(v, d);
  if (!text) return fill(w, '*');
  return pad_left(*text, w);
}

std::string format_free_real(float v) {
  if (!std::isfinite(v)) return fill(kFreeFieldWidth, '*');
  const float magnitude = std::fabs(v);
  if (magnitude >= 1.0f && magnitude < 1e7f) return format_fixed(v, kFreeFieldWidth, kFreeDecimals);
  return pad_left(exponent_text(v), kFreeFieldWidth);
}

}  // namespace zolv
