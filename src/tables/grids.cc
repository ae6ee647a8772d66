/*
 * Builds the s and u grids of the pattern tables, each once on the first call, and returns the
 * same array from then on. The order of rounding decides the last bits, so rewriting a sum as a
 * product can change values.
 */
#include "tables/grids.h"

#include <cstddef>

namespace zolv {

const std::array<float, kPatternRows>& pattern_s_grid() {
  static const std::array<float, kPatternRows> grid = [] {
    std::array<float, kPatternRows> s{};
    // The formula of the next rows would give 0 here.
    s[0] = 0.001f;
    for (int row = 2; row <= 8; ++row) {
      s[static_cast<std::size_t>(row - 1)] =
          static_cast<float>((row - 1) * static_cast<double>(0.025f));
    }
    // Row 8 ends at 7 * 0.025 = 0.175, and row 9 goes on at 2 * 0.1 = 0.2.
    for (int row = 9; row <= kPatternRows; ++row) {
      s[static_cast<std::size_t>(row - 1)] =
          static_cast<float>((row - 7) * static_cast<double>(0.1f));
    }
    return s;
  }();
  return grid;
}

const std::array<float, kPatternColumns>& design_u_grid() {
  static const std::array<float, kPatternColumns> grid = [] {
    std::array<float, kPatternColumns> u{};
    double sum = 0.0;
    for (float& value : u) {
      value = static_cast<float>(sum);
      sum += static_cast<double>(0.1f);
    }
    return u;
  }();
  return grid;
}

const std::array<float, kPatternColumns>& analysis_u_grid() {
  static const std::array<float, kPatternColumns> grid = [] {
    std::array<float, kPatternColumns> u{};
    float sum = 0.0f;
    for (float& value : u) {
      value = sum;
      // Rounding each sum makes column 8 0.700000048f, where design_u_grid has 0.7f.
      sum = static_cast<float>(sum + 0.1f);
    }
    return u;
  }();
  return grid;
}

}  // namespace zolv
