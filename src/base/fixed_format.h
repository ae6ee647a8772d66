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
//
// The text is formed in a buffer on the stack and appended to the caller's
// line; the string-returning forms are for callers that want a value alone.
#ifndef ZOLV_BASE_FIXED_FORMAT_H_
#define ZOLV_BASE_FIXED_FORMAT_H_

#include <cstddef>
#include <string>

namespace zolv {

// Decimals a field may have; more are not asked for by any layout.
inline constexpr int kMaxDecimals = 40;

// Room for the longest fixed text: a sign, the 39 integer digits of the
// largest float, the point and kMaxDecimals decimals.
inline constexpr std::size_t kFixedTextCapacity = 1 + 39 + 1 + kMaxDecimals;

// Writes the unpadded fixed-point text of v with d decimals (0 <= d <=
// kMaxDecimals) to `out`, which holds kFixedTextCapacity characters; returns
// its length, 0 when v is not finite.
std::size_t fixed_text(float v, int d, char* out);

// Fw.d: exactly w characters.
void append_fixed(std::string& line, float v, int w, int d);

// Fw.d that widens instead of overflowing: at least w characters. Used where
// the value must survive a round trip whatever its size.
void append_fixed_widening(std::string& line, float v, int w, int d);

// The free-form real: exactly 15 characters.
void append_free_real(std::string& line, float v);

std::string format_fixed(float v, int w, int d);
std::string format_fixed_widening(float v, int w, int d);
std::string format_free_real(float v);

}  // namespace zolv

#endif  // ZOLV_BASE_FIXED_FORMAT_H_
