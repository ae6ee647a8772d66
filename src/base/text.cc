/*
 * Formats numbers, lists and durations as short text. The real-number functions all go through
 * printed(), which sizes its buffer to the value; decimals_text() then drops the sign of a zero,
 * and the signed and rough forms build on that result.
 */
#include "base/text.h"

#include <cmath>
#include <cstdio>

namespace zolv {
namespace {

std::string printed(const char* format, double v, int decimals) {
  // The first pass only measures; the second needs one more byte for the terminating NUL, which
  // resize() then cuts off.
  const int n = std::snprintf(nullptr, 0, format, decimals, v);
  if (n <= 0) return std::string();
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, decimals, v);
  text.resize(static_cast<std::size_t>(n));
  return text;
}

// Whether `text` (a sign, digits and a point) writes a zero.
bool writes_zero(const std::string& text) {
  return text.find_first_not_of("+-0.") == std::string::npos;
}

}  // namespace

std::string decimals_text(double v, int decimals) {
  std::string text = printed("%.*f", v, decimals);
  if (!text.empty() && text.front() == '-' && writes_zero(text)) text.erase(0, 1);
  return text;
}

std::string significant_text(double v, int digits) { return printed("%.*g", v, digits); }

std::string signed_decimals_text(double v, int decimals) {
  std::string text = decimals_text(v, decimals);
  // Infinity and NaN get no "+".
  return text.empty() || text.front() == '-' || !std::isfinite(v) ? text : "+" + text;
}

std::string joined_text(const std::vector<std::string>& items, std::string_view separator) {
  std::string out;
  for (const std::string& item : items) {
    if (item.empty()) continue;
    if (!out.empty()) out += separator;
    out += item;
  }
  return out;
}

std::string duration_text(double seconds) {
  // Written as a negation so that NaN, which fails every comparison, also returns empty.
  if (!(seconds >= 0)) return "";
  const long s = std::lround(seconds);
  if (s < 90) return std::to_string(s) + " s";
  if (s < 3600) {
    // Whole minutes and tens of seconds: an estimate is no finer.
    const long tens = (s % 60 + 5) / 10 * 10;
    // Tens can round up to 60 and carry: 3599 s has 59 s left, giving tens = 60, so 59 + 1 minutes
    // and 0 s.
    const long m = s / 60 + tens / 60;
    return std::to_string(m) + " min " + std::to_string(tens % 60) + " s";
  }
  return std::to_string(s / 3600) + " h " + std::to_string(s % 3600 / 60) + " min";
}

std::string count_text(long count, std::string_view noun) {
  return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

std::string rough_duration_text(double seconds) {
  return seconds < 90 ? decimals_text(seconds, 0) + " s" : decimals_text(seconds / 60, 0) + " min";
}

}  // namespace zolv
