// The circle's constants of the dish's double-precision integrals; degrees
// per radian are base's kDegreesPerRadian.
#ifndef ZOLV_DISH_DISH_ANGLES_H_
#define ZOLV_DISH_DISH_ANGLES_H_

#include <numbers>

#include "base/plane.h"

namespace zolv {

inline constexpr double kDishPi = std::numbers::pi;

}  // namespace zolv

#endif  // ZOLV_DISH_DISH_ANGLES_H_
