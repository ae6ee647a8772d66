/*
 * Formats twice: a first snprintf only measures the text, a second writes it into a string of that
 * size.
 */
#include "base/decimals_text.h"

#include <cstdio>

namespace zolv {

std::string decimals_text(double v, int decimals) {
  const int n = std::snprintf(nullptr, 0, "%.*f", decimals, v);
  if (n <= 0) return std::string();
  // One byte more for the terminating null, cut off below.
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", decimals, v);
  text.resize(static_cast<std::size_t>(n));
  return text;
}

}  // namespace zolv
