#include "tables/table_lookup.h"

#include <cmath>
#include <cstddef>

#include "base/to_float.h"

namespace zolv {
namespace {

// Keeps a stencil whose nodes coincide from dividing by zero, and is the
// reason a parabola falls slightly short of its own nodes.
constexpr double kDenominatorShift = static_cast<double>(0.0001f);

// The parabola through the three points that start at `first` (0-based).
float parabola_at(float target, std::span<const float> keys, std::span<const float> values,
                  std::size_t first) {
  return lagrange3(target, keys.subspan(first).first<3>(), values.subspan(first).first<3>());
}

}  // namespace

float lagrange3(float t, std::span<const float, 3> x, std::span<const float, 3> y) {
  float result = 0.0f;
  for (std::size_t i = 0; i < 3; ++i) {
    double w = 1.0;
    for (std::size_t j = 0; j < 3; ++j) {
      if (j == i) {
        continue;
      }
      w = w * (static_cast<double>(t) - static_cast<double>(x[j])) /
          ((static_cast<double>(x[i]) - static_cast<double>(x[j])) + kDenominatorShift);
    }
    const float weight = to_float(w);
    result = to_float(static_cast<double>(result) +
                      static_cast<double>(y[i]) * static_cast<double>(weight));
  }
  return result;
}

std::optional<float> table_lookup(KeyOrder order, float target, std::span<const float> keys,
                                  std::span<const float> values) {
  const std::size_t n = keys.size();
  if (values.size() != n || n < kMinLookupPoints || n > kMaxLookupPoints) {
    return std::nullopt;
  }

  // Written for ascending keys; descending keys reverse every comparison.
  const bool descending = order == KeyOrder::kDescending;
  auto before = [descending](float a, float b) { return descending ? a > b : a < b; };
  auto not_after = [descending](float a, float b) { return descending ? a >= b : a <= b; };

  float result = 0;
  // 0-based: keys[1] is the second point, keys[n - 2] the last but one.
  if (before(target, keys[1])) {
    result = parabola_at(target, keys, values, 0);
  } else if (before(keys[n - 2], target)) {
    result = parabola_at(target, keys, values, n - 3);
  } else {
    // The first pair from the second point on that encloses the target. On
    // ordinary keys it always exists within reach of two full stencils; only
    // a NaN among target or keys can leave it unfound.
    std::size_t b = 1;
    while (b + 2 < n && !(not_after(keys[b], target) && not_after(target, keys[b + 1]))) {
      ++b;
    }
    if (b + 2 >= n) {
      return std::nullopt;
    }
    const float p1 = parabola_at(target, keys, values, b - 1);
    const float p2 = parabola_at(target, keys, values, b);
    result = to_float((static_cast<double>(p1) + static_cast<double>(p2)) / 2.0);
  }
  if (!std::isfinite(result)) {
    return std::nullopt;
  }
  return result;
}

}  // namespace zolv
