// Text of real values as every printed and stored line shows them.
//
// Fixed point (Fw.d): the exact binary value of the float is rounded once,
// halves away from zero, at the coarser of the d-th decimal and the seventh
// significant digit; digit positions beyond that print as 0. No digit stands
// before the point when the rounded magnitude is below 1. A negative value
// carries its sign unless its magnitude is below one tenth of the last decimal
// place. A text wider than w, and a value that is not finite, fill the field
// with asterisks.
//
// Free form: a 15-character field; fixed point with six decimals when
// 1 <= |v| < 10,000,000, otherwise one digit, six decimals and a two-digit
// signed exponent (5.000000E-01).
#ifndef ZOLV_BASE_FIXED_FORMAT_H_
#define ZOLV_BASE_FIXED_FORMAT_H_

#include <optional>
#include <string>

namespace zolv {

// The unpadded fixed-point text of v with d decimals, or nothing when v is
// not finite.
std::optional<std::string> fixed_text(float v, int d);

// Fw.d: exactly w characters.
std::string format_fixed(float v, int w, int d);

// Fw.d that widens instead of overflowing: at least w characters. Used where
// the value must survive a round trip whatever its size.
std::string format_fixed_widening(float v, int w, int d);

// The free-form real: exactly 15 characters.
std::string format_free_real(float v);

}  // namespace zolv

#endif  // ZOLV_BASE_FIXED_FORMAT_H_
