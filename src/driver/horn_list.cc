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

std::string horn_record_line(const HornRecord& record) {
  std::string line;
  line.reserve(76);
  for (const Field& f : kFields) {
    line += "  ";
    line += format_fixed_widening(record.*f.member, f.width, f.decimals);
  }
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
  const std::string line = horn_record_line(record);
  // S1 as a search will read it back, parsed once here so that a search
  // parses no line but the one it finds.
  float s1 = 0;
  const bool readable = parse_real(line, &s1) == AnswerKind::kNumber;
  ZOLV_RETURN_IF_ERROR(file_->Append(line + "\r\n"));
  s1_.push_back(readable ? std::optional<float>(s1) : std::nullopt);
  return Status();
}

Status HornList::FindFirst(float s1, int max_lines, std::optional<HornRecord>* found) {
  found->reset();
  const std::size_t limit = std::min(s1_.size(), static_cast<std::size_t>(std::max(max_lines, 0)));
  std::size_t n = 0;
  for (; n < limit; ++n) {
    if (!s1_[n]) return unreadable_line(n);
    if (*s1_[n] == s1) break;
  }
  if (n == limit) return Status();

  ZOLV_RETURN_IF_ERROR(file_->ReadAll(&contents_));
  std::string_view rest = contents_;
  for (std::size_t i = 0; i < n && !rest.empty(); ++i) {
    const std::size_t end = rest.find('\n');
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  std::string_view line = rest.substr(0, rest.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  HornRecord record;
  if (!parse_horn_record_line(line, &record)) return unreadable_line(n);
  *found = record;
  return Status();
}

}  // namespace zolv
