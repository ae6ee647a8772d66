// The circle's constants of the dish's double-precision integrals.
#ifndef ZOLV_DISH_DISH_ANGLES_H_
#define ZOLV_DISH_DISH_ANGLES_H_

#include <numbers>

namespace zolv {

inline constexpr double kDishPi = std::numbers::pi;
inline constexpr double kDegreesPerRadian = 180.0 / kDishPi;

}  // namespace zolv

#endif  // ZOLV_DISH_DISH_ANGLES_H_
