#include "dialogue/horn_list.h"

#include <algorithm>

#include "base/number_reader.h"

namespace zolv {
namespace {

Status unreadable_line(std::size_t index) {
  return Status::Error("line " + std::to_string(index + 1) + " of the horn list is unreadable");
}

}  // namespace

Status HornList::Append(const HornRecord& record) {
  line_.clear();
  append_horn_record_line(line_, record);
  // S1 as a search will read it back, parsed once here so that a search
  // reads and parses no line but the one it finds.
  float s1 = 0;
  const bool readable = parse_real(line_, &s1) == AnswerKind::kNumber;
  Entry entry{readable ? std::optional<float>(s1) : std::nullopt, size_, line_.size()};
  line_ += "\r\n";
  ZOLV_RETURN_IF_ERROR(file_->Append(line_));
  size_ += line_.size();
  entries_.push_back(entry);
  return Status();
}

Status HornList::FindFirst(float s1, int max_lines, std::optional<HornRecord>* found) {
  found->reset();
  const std::size_t limit =
      std::min(entries_.size(), static_cast<std::size_t>(std::max(max_lines, 0)));
  for (std::size_t n = 0; n < limit; ++n) {
    const Entry& e = entries_[n];
    if (!e.s1) return unreadable_line(n);
    if (*e.s1 != s1) continue;
    ZOLV_RETURN_IF_ERROR(file_->Read(e.offset, e.size, &line_));
    HornRecord record;
    if (!parse_horn_record_line(line_, &record)) return unreadable_line(n);
    *found = record;
    return Status();
  }
  return Status();
}

}  // namespace zolv
