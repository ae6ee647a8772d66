// The horn list: one text line per horn designed in this run, kept in a
// scratch file that never outlasts the process. Values are stored rounded to
// the decimals of their fields, so a horn found again is the horn as printed.
#ifndef ZOLV_DRIVER_HORN_LIST_H_
#define ZOLV_DRIVER_HORN_LIST_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/env.h"
#include "base/status.h"
#include "design/horn_record.h"

namespace zolv {

// The line for `record`, without its line end: 2X F7.4 2X F7.3 2X F5.2 2X F7.3
// 2X F7.4 2X F7.3 2X F5.2 2X F7.3 2X F6.2, 76 characters. A value too wide
// for its field widens the field instead of turning into asterisks, so every
// stored horn can be read back.
std::string horn_record_line(const HornRecord& record);

// Nine reals read in free form from one line; false if the line has fewer.
bool parse_horn_record_line(std::string_view line, HornRecord* record);

class HornList {
 public:
  explicit HornList(std::unique_ptr<ScratchFile> file) : file_(std::move(file)) {}

  // Adds the line after all lines already in the list.
  Status Append(const HornRecord& record);

  // Reads from the first line, at most `max_lines` lines, and yields the first
  // whose S1 equals `s1` exactly as a float; nothing if none does.
  Status FindFirst(float s1, int max_lines, std::optional<HornRecord>* found);

  bool empty() const { return s1_.empty(); }

 private:
  std::unique_ptr<ScratchFile> file_;
  // S1 of every line, in order; nothing for a line it cannot be read from.
  std::vector<std::optional<float>> s1_;
  std::string contents_;  // the last read, reused by the next
};

}  // namespace zolv

#endif  // ZOLV_DRIVER_HORN_LIST_H_
