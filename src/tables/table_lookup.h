// The one interpolation routine of the program: three-point Lagrange
// parabolas, two of them averaged inside the data, the end parabola
// extrapolated without bound outside it. Forward and inverse lookups both go
// through it (an inverse lookup passes pattern amplitudes as descending keys).
//
// Precision contract: every weight is formed in double and rounded to float
// once before it multiplies its value; the running sum is rounded to float
// after each addition; the average of two parabolas is rounded to float. Every
// denominator has the float nearest 0.0001 added to it, so a parabola does not
// pass exactly through its nodes.
#ifndef ZOLV_TABLES_TABLE_LOOKUP_H_
#define ZOLV_TABLES_TABLE_LOOKUP_H_

#include <span>

namespace zolv {

inline constexpr int kMinLookupPoints = 4;
inline constexpr int kMaxLookupPoints = 50;

// The parabola through (x[0], y[0]), (x[1], y[1]), (x[2], y[2]) evaluated at t.
float lagrange3(float t, std::span<const float, 3> x, std::span<const float, 3> y);

// Value at `target` of the points (keys[i], values[i]), i < count.
// `order` 1 means the keys descend; any other value means they ascend.
// Precondition: kMinLookupPoints <= count <= kMaxLookupPoints and both spans
// hold at least `count` elements. A count above 50 or above what the spans
// hold is cut down to that; fewer than 4 points give NaN.
// A NaN target or key that leaves no enclosing pair also gives NaN.
float table_lookup(int order, float target, std::span<const float> keys,
                   std::span<const float> values, int count);

}  // namespace zolv

#endif  // ZOLV_TABLES_TABLE_LOOKUP_H_
