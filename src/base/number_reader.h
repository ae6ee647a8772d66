// Free-form number answers. The first item of the line is the answer: it
// starts after leading blanks and tabs and ends at a blank, a tab, a comma or
// the line end; the rest of the line is ignored. A real is
// [sign] digits [. [digits]] or [sign] . digits, with an optional exponent
// (e, E, d or D, an optional sign, digits); a whole number is [sign] digits.
// Anything else in the item, or a value outside the float or 32-bit range,
// makes the answer unreadable.
#ifndef ZOLV_BASE_NUMBER_READER_H_
#define ZOLV_BASE_NUMBER_READER_H_

#include <cstdint>
#include <optional>
#include <string_view>

namespace zolv {

enum class AnswerKind { kBlank, kNumber, kUnreadable };

// The item that the answer is read from (empty for a blank line).
std::string_view first_item(std::string_view line);

AnswerKind parse_real(std::string_view line, float* value);

// The value of a plain decimal item ([sign] digits [. digits], at most
// 2^24 - 1 once the point is dropped, at most ten decimals) by integer
// arithmetic: both the digits and the power of ten are then exact floats, so
// one float division rounds the exact quotient once, as the general reader
// rounds the decimal. Nothing for any other item.
std::optional<float> plain_decimal(std::string_view item);
AnswerKind parse_whole(std::string_view line, std::int32_t* value);

}  // namespace zolv

#endif  // ZOLV_BASE_NUMBER_READER_H_
