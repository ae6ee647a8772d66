/*
 * Formats horns as text lines, parses them back and searches them by S1. Append puts each line in
 * the scratch file and keeps its place, size and S1 in memory, so a search compares there and
 * reads just the line that matches. One field table drives both writing and parsing, which keeps
 * their order the same.
 */
#include "driver/horn_list.h"

#include <algorithm>
#include <array>

#include "base/fixed_format.h"
#include "base/number_reader.h"

namespace zolv {
namespace {

struct Field {
  float HornRecord::*member;
  int width;
  int decimals;
};

constexpr std::array<Field, 9> kFields = {{
    {&HornRecord::s1, 7, 4},
    {&HornRecord::d1, 7, 3},
    {&HornRecord::alpha1, 5, 2},
    {&HornRecord::r1, 7, 3},
    {&HornRecord::s2, 7, 4},
    {&HornRecord::d2, 7, 3},
    {&HornRecord::alpha2, 5, 2},
    {&HornRecord::r2, 7, 3},
    {&HornRecord::g, 6, 2},
}};

// Skips the separator after an item: blanks, then at most one comma.
std::string_view after_item(std::string_view rest, std::string_view item) {
  // The item must be a view into rest: the pointer difference counts what stands before it, so
  // with "  0.2500  7.100" 2 + 6 characters are dropped.
  rest.remove_prefix(static_cast<std::size_t>(item.data() - rest.data()) + item.size());
  const std::size_t pos = rest.find_first_not_of(" \t");
  if (pos == std::string_view::npos) return {};
  rest.remove_prefix(pos);
  if (rest.front() == ',') rest.remove_prefix(1);
  return rest;
}

Status unreadable_line(std::size_t index) {
  return Status::Error("line " + std::to_string(index + 1) + " of the horn list is unreadable");
}

}  // namespace

void append_horn_record_line(std::string& line, const HornRecord& record) {
  for (const Field& f : kFields) {
    line += "  ";
    append_fixed_widening(line, record.*f.member, f.width, f.decimals);
  }
}

std::string horn_record_line(const HornRecord& record) {
  std::string line;
  append_horn_record_line(line, record);
  return line;
}

bool parse_horn_record_line(std::string_view line, HornRecord* record) {
  std::string_view rest = line;
  for (const Field& f : kFields) {
    float value = 0;
    if (parse_real(rest, &value) != AnswerKind::kNumber) return false;
    record->*f.member = value;
    rest = after_item(rest, first_item(rest));
  }
  return true;
}

Status HornList::Append(const HornRecord& record) {
  line_.clear();
  append_horn_record_line(line_, record);
  // S1 as a search will read it back, parsed once here so that a search
  // reads and parses no line but the one it finds.
  float s1 = 0;
  // Parsing the finished line gives S1 as rounded to four decimals: 0.30004 is stored as 0.3000
  // and is found by a search for 0.3.
  const bool readable = parse_real(line_, &s1) == AnswerKind::kNumber;
  // Offset and size are taken before the line end is added, so a later read returns the fields
  // alone.
  Entry entry{readable ? std::optional<float>(s1) : std::nullopt, size_, line_.size()};
  line_ += "\r\n";
  ZOLV_RETURN_IF_ERROR(file_->Append(line_));
  // Counted only after the append succeeded; a failed one adds no entry.
  size_ += line_.size();
  entries_.push_back(entry);
  return Status();
}

Status HornList::FindFirst(float s1, int max_lines, std::optional<HornRecord>* found) {
  found->reset();
  // A negative max_lines becomes 0 first, since the cast would turn it into a huge limit.
  const std::size_t limit =
      std::min(entries_.size(), static_cast<std::size_t>(std::max(max_lines, 0)));
  for (std::size_t n = 0; n < limit; ++n) {
    const Entry& e = entries_[n];
    // An unreadable line ends the search with an error even if a later line would match.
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
