#include "tables/grids.h"

#include <limits>

namespace zolv {

float pattern_row_s(int row) {
  if (row == 1) {
    return 0.001f;
  }
  if (row >= 2 && row <= 8) {
    return static_cast<float>((row - 1) * static_cast<double>(0.025f));
  }
  if (row >= 9 && row <= kPatternRows) {
    return static_cast<float>((row - 7) * static_cast<double>(0.1f));
  }
  return std::numeric_limits<float>::quiet_NaN();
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
      sum = static_cast<float>(sum + 0.1f);
    }
    return u;
  }();
  return grid;
}

}  // namespace zolv
