/*
 * Writes a HornRecord as its line of text, reads it back, and rounds a record as that trip would.
 * One table, kFields, drives all three, so they cannot differ in the order of the values, nor
 * writing and rounding in width or decimals.
 */
#include "design/horn_line.h"

#include <array>
#include <string>

#include "base/fixed_format.h"
#include "base/number_reader.h"

namespace zolv {
namespace {

struct Field {
  float HornRecord::*member;
  int width;
  int decimals;
};

// The order here is the order on the line. The widths add up to 58 and the nine gaps to 18, which
// makes 76 characters.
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
  // `item` must be a view into `rest`, as its offset comes from the two pointers.
  rest.remove_prefix(static_cast<std::size_t>(item.data() - rest.data()) + item.size());
  const std::size_t pos = rest.find_first_not_of(" \t");
  if (pos == std::string_view::npos) return {};
  rest.remove_prefix(pos);
  if (rest.front() == ',') rest.remove_prefix(1);
  return rest;
}

}  // namespace

void append_horn_record_line(std::string& line, const HornRecord& record) {
  for (const Field& f : kFields) {
    // Written apart from the field, so that a value which fills or widens its field stays separate
    // from its neighbour.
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
    // On failure the fields read so far are already overwritten in `record`.
    if (parse_real(rest, &value) != AnswerKind::kNumber) return false;
    record->*f.member = value;
    rest = after_item(rest, first_item(rest));
  }
  return true;
}

HornRecord stored_horn(const HornRecord& record) {
  HornRecord r = record;
  std::string text;
  for (const Field& f : kFields) {
    text.clear();
    append_fixed_widening(text, record.*f.member, f.width, f.decimals);
    float back = 0;
    if (parse_real(text, &back) == AnswerKind::kNumber) r.*f.member = back;
  }
  return r;
}

}  // namespace zolv
