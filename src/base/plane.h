// The two principal planes of a horn, and the angle constants that every
// layer computes with.
#ifndef ZOLV_BASE_PLANE_H_
#define ZOLV_BASE_PLANE_H_

#include <numbers>

namespace zolv {

// The float nearest 3.1415926 (one below the float nearest to pi) and the
// float nearest 57.295784 degrees per radian: the constants of the dialogue's
// float arithmetic.
inline constexpr float kPi = 3.1415926f;
inline constexpr float kRad = 57.295784f;

// Degrees per radian of the double-precision physics beyond the dialogue
// (the far fields, the dish's integrals, the engine's model).
inline constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

enum class Plane { kH, kE };

inline Plane other(Plane p) { return p == Plane::kH ? Plane::kE : Plane::kH; }

inline char upper_letter(Plane p) { return p == Plane::kH ? 'H' : 'E'; }
inline char lower_letter(Plane p) { return p == Plane::kH ? 'h' : 'e'; }

}  // namespace zolv

#endif  // ZOLV_BASE_PLANE_H_
