// The small pieces of text every layout writes: reals at a fixed number of
// decimals, lists joined by a separator, and durations in words. The
// dialogue's fixed fields are base/fixed_format; a real a program reads back
// is base/shortest_text.
#ifndef ZOLV_BASE_TEXT_H_
#define ZOLV_BASE_TEXT_H_

#include <string>
#include <string_view>
#include <vector>

namespace zolv {

// printf's "%.*f", whole however large the value: "3.142" for (3.14159, 3).
// A value that rounds to zero has no sign ("0.00", never "-0.00").
std::string decimals_text(double v, int decimals);

// printf's "%.*g": `digits` significant digits, as a model file for another
// program takes a real ("0.1234567891" for (0.12345678912, 10)).
std::string significant_text(double v, int digits);

// decimals_text with a "+" before a value that is not negative: "+0.25",
// "-1.30", "+0.00".
std::string signed_decimals_text(double v, int decimals);

// The items that are not empty, with `separator` between them.
std::string joined_text(const std::vector<std::string>& items, std::string_view separator);

// A duration as a reader takes it in: "40 s" below 90 s, "3 min 10 s" (whole
// minutes and tens of seconds) below an hour, then "2 h 5 min"; empty when
// the seconds are negative or not a number.
std::string duration_text(double seconds);

// A duration in one unit: "40 s" below 90 s, else whole minutes ("3 min").
std::string rough_duration_text(double seconds);

// "1 thread", "4 threads": `count` of `noun`, plural from 2 on and at 0.
std::string count_text(long count, std::string_view noun);

}  // namespace zolv

#endif  // ZOLV_BASE_TEXT_H_
