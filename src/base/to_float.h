// Rounding a wide intermediate to a stored float. A value beyond the float
// range becomes an infinity (which every caller treats as "no value") instead
// of an undefined conversion.
#ifndef ZOLV_BASE_TO_FLOAT_H_
#define ZOLV_BASE_TO_FLOAT_H_

#include <cmath>
#include <limits>

namespace zolv {

inline float to_float(double v) {
  constexpr double kMax = std::numeric_limits<float>::max();
  if (v > kMax) {
    return std::numeric_limits<float>::infinity();
  }
  if (v < -kMax) {
    return -std::numeric_limits<float>::infinity();
  }
  return static_cast<float>(v);  // NaN stays NaN
}

}  // namespace zolv

#endif  // ZOLV_BASE_TO_FLOAT_H_
