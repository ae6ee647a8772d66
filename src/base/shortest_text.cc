/*
 * Formats with the shortest float form of std::to_chars, then parses that text as a double, so
 * 0.1f gives 0.1, not 0.10000000149.
 */
#include "base/shortest_text.h"

#include <array>
#include <charconv>
#include <cstdlib>

namespace zolv {

std::string shortest_text(float v) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
  return std::string(buffer.data(), result.ptr);
}

double shortest_double(float v) {
  const std::string text = shortest_text(v);
  return std::strtod(text.c_str(), nullptr);
}

}  // namespace zolv
