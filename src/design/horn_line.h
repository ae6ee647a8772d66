// One designed horn as a line of text: the layout the horn list keeps and
// the values a horn has once it is kept. Every place that shows or analyses
// a designed horn works on the same rounded values.
#ifndef ZOLV_DESIGN_HORN_LINE_H_
#define ZOLV_DESIGN_HORN_LINE_H_

#include <string>
#include <string_view>

#include "design/horn_record.h"

namespace zolv {

// The line for `record`, without its line end: 2X F7.4 2X F7.3 2X F5.2 2X F7.3
// 2X F7.4 2X F7.3 2X F5.2 2X F7.3 2X F6.2, 76 characters. A value too wide
// for its field widens the field instead of turning into asterisks, so every
// stored horn can be read back.
std::string horn_record_line(const HornRecord& record);
void append_horn_record_line(std::string& line, const HornRecord& record);

// Nine reals read in free form from one line; false if the line has fewer.
bool parse_horn_record_line(std::string_view line, HornRecord* record);

// `record` as its line reads back: each value rounded to the decimals of its
// field. A value that has no reading (not finite) is kept as it is.
HornRecord stored_horn(const HornRecord& record);

}  // namespace zolv

#endif  // ZOLV_DESIGN_HORN_LINE_H_
