/*
 * Turns the first item of a typed line into a float or a 32-bit integer, and tells a blank line
 * apart from an unreadable one. A real is tried first with exact integer arithmetic; an item which
 * that path declines is checked against the accepted syntax and then handed to strtof. Whole
 * numbers share the item splitter but add up their digits in 64 bits. The caller's value is
 * written only when the result is kNumber.
 */
#include "base/number_reader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>

namespace zolv {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Length of the run of digits at `pos`.
std::size_t digit_run(std::string_view s, std::size_t pos) {
  std::size_t n = 0;
  while (pos + n < s.size() && is_digit(s[pos + n])) ++n;
  return n;
}

// Whether the whole item is a real in one of the accepted forms.
bool is_real_syntax(std::string_view s) {
  std::size_t pos = 0;
  if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) ++pos;
  const std::size_t whole = digit_run(s, pos);
  pos += whole;
  std::size_t fraction = 0;
  if (pos < s.size() && s[pos] == '.') {
    ++pos;
    fraction = digit_run(s, pos);
    pos += fraction;
  }
  // Digits on one side of the point are enough, so "5." and ".5" pass while a lone sign or point
  // does not.
  if (whole == 0 && fraction == 0) return false;
  if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E' || s[pos] == 'd' || s[pos] == 'D')) {
    ++pos;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) ++pos;
    const std::size_t exponent = digit_run(s, pos);
    if (exponent == 0) return false;
    pos += exponent;
  }
  return pos == s.size();
}

constexpr std::int32_t kExactDigitsLimit = 1 << 24;  // below it every integer is a float
constexpr float kPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                  1e6f, 1e7f, 1e8f, 1e9f, 1e10f};  // exact as floats

}  // namespace

std::optional<float> plain_decimal(std::string_view item) {
  std::size_t pos = 0;
  const bool negative = !item.empty() && item[0] == '-';
  if (!item.empty() && (item[0] == '+' || item[0] == '-')) ++pos;
  std::int32_t digits = 0;
  int decimals = -1;  // none until the point
  bool any = false;
  for (; pos < item.size(); ++pos) {
    const char c = item[pos];
    if (c == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    if (!is_digit(c)) return std::nullopt;
    // digits is below 2^24 before this step, so the result is at most 167,772,159 and cannot
    // overflow. Leading zeros leave it at 0 and use up none of the range.
    digits = digits * 10 + (c - '0');
    if (digits >= kExactDigitsLimit) return std::nullopt;
    if (decimals >= 0) ++decimals;
    any = true;
  }
  const int scale = decimals < 0 ? 0 : decimals;
  if (!any || scale >= static_cast<int>(std::size(kPowersOfTen))) return std::nullopt;
  // For "-2.50" this is 250 / 100 = 2.5, negated afterwards; negating last also gives "-0" its
  // negative zero.
  const float v = static_cast<float>(digits) / kPowersOfTen[scale];
  return negative ? -v : v;
}

std::string_view first_item(std::string_view line) {
  std::size_t begin = 0;
  while (begin < line.size() && is_blank(line[begin])) ++begin;
  std::size_t end = begin;
  while (end < line.size() && !is_blank(line[end]) && line[end] != ',') ++end;
  return line.substr(begin, end - begin);
}

AnswerKind parse_real(std::string_view line, float* value) {
  // Only blanks and tabs count as no answer. A line such as ",5" has an empty first item and comes
  // out unreadable instead.
  if (line.find_first_not_of(" \t") == std::string_view::npos) return AnswerKind::kBlank;
  const std::string_view item = first_item(line);
  if (const std::optional<float> v = plain_decimal(item)) {
    *value = *v;
    return AnswerKind::kNumber;
  }
  // strtof alone would accept nan, inf and 0x10, and would stop without complaint at the first bad
  // character of 12abc.
  if (!is_real_syntax(item)) return AnswerKind::kUnreadable;
  std::string text(item);
  for (char& c : text) {
    // strtof does not know the d exponent, so 1d2 is passed on as 1e2.
    if (c == 'd' || c == 'D') c = 'e';
  }
  errno = 0;
  const float v = std::strtof(text.c_str(), nullptr);
  // Underflow towards zero is a small number; only overflow has no float.
  if (!std::isfinite(v)) return AnswerKind::kUnreadable;
  *value = v;
  return AnswerKind::kNumber;
}

AnswerKind parse_whole(std::string_view line, std::int32_t* value) {
  if (line.find_first_not_of(" \t") == std::string_view::npos) return AnswerKind::kBlank;
  const std::string_view item = first_item(line);
  std::size_t pos = 0;
  bool negative = false;
  if (pos < item.size() && (item[pos] == '+' || item[pos] == '-')) {
    negative = item[pos] == '-';
    ++pos;
  }
  if (pos == item.size() || digit_run(item, pos) != item.size() - pos) {
    return AnswerKind::kUnreadable;
  }
  std::int64_t v = 0;
  for (; pos < item.size(); ++pos) {
    v = v * 10 + (item[pos] - '0');
    // Leaving as soon as v passes 2^31 keeps the next multiplication within 64 bits however many
    // digits follow. 2^31 itself must get through, because -2147483648 is valid and the sign is
    // applied after the loop.
    if (v > std::int64_t{1} << 31) return AnswerKind::kUnreadable;
  }
  if (negative) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return AnswerKind::kUnreadable;
  *value = static_cast<std::int32_t>(v);
  return AnswerKind::kNumber;
}

}  // namespace zolv
