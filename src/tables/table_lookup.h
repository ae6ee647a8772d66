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

#include <cstddef>
#include <optional>
#include <span>

namespace zolv {

inline constexpr std::size_t kMinLookupPoints = 4;
inline constexpr std::size_t kMaxLookupPoints = 50;

// The direction in which the keys run. Descending keys reverse every
// comparison of the search; the parabolas are the same.
enum class KeyOrder { kAscending, kDescending };

// The parabola through (x[0], y[0]), (x[1], y[1]), (x[2], y[2]) evaluated at t.
float lagrange3(float t, std::span<const float, 3> x, std::span<const float, 3> y);

// Value at `target` of the points (keys[i], values[i]); every element of
// both spans is a point. No value when the spans differ in size or hold fewer
// than kMinLookupPoints or more than kMaxLookupPoints points, when no pair of
// keys encloses the target (a NaN target or key), or when the result is not
// a finite float (far beyond the data the weights leave the float range).
std::optional<float> table_lookup(KeyOrder order, float target, std::span<const float> keys,
                                  std::span<const float> values);

}  // namespace zolv

#endif  // ZOLV_TABLES_TABLE_LOOKUP_H_
