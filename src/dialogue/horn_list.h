// The horn list: one text line per horn designed in this run, kept in a
// scratch file that never outlasts the process. Values are stored rounded to
// the decimals of their fields, so a horn found again is the horn as printed.
#ifndef ZOLV_DIALOGUE_HORN_LIST_H_
#define ZOLV_DIALOGUE_HORN_LIST_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/env.h"
#include "base/status.h"
#include "design/horn_line.h"
#include "design/horn_record.h"

namespace zolv {

class HornList {
 public:
  explicit HornList(std::unique_ptr<ScratchFile> file) : file_(std::move(file)) {}
  HornList(const HornList&) = delete;
  HornList& operator=(const HornList&) = delete;

  // Adds the line after all lines already in the list.
  Status Append(const HornRecord& record);

  // Looks at the first `max_lines` lines at most, in order, and yields the
  // first whose S1 equals `s1` exactly as a float, read back from the file;
  // nothing if none does.
  Status FindFirst(float s1, int max_lines, std::optional<HornRecord>* found);

  bool empty() const { return entries_.empty(); }

  // Closes the file, which takes it away.
  Status Close() { return file_->Close(); }

 private:
  struct Entry {
    std::optional<float> s1;  // nothing for a line it cannot be read from
    std::uint64_t offset;
    std::size_t size;  // without the line end
  };

  std::unique_ptr<ScratchFile> file_;
  std::vector<Entry> entries_;
  std::uint64_t size_ = 0;  // of the file
  std::string line_;        // reused by every append and read
};

}  // namespace zolv

#endif  // ZOLV_DIALOGUE_HORN_LIST_H_
