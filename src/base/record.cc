#include "base/record.h"

#include "base/fixed_format.h"

namespace zolv {
namespace {

// Room for the usual record and line at once, so that building a record
// allocates once per line instead of at every growth step.
constexpr std::size_t kUsualLines = 8;
constexpr std::size_t kUsualLineLength = 80;

}  // namespace

Record::Record() {
  lines_.reserve(kUsualLines);
  lines_.emplace_back();
}

std::string& Record::current() {
  std::string& line = lines_.back();
  if (line.capacity() < kUsualLineLength) line.reserve(kUsualLineLength);
  return line;
}

Record& Record::NewLine(int count) {
  for (int i = 0; i < count; ++i) lines_.emplace_back();
  free_form_ = false;
  last_was_real_ = false;
  return *this;
}

Record& Record::Blanks(int count) {
  current().append(static_cast<std::size_t>(count), ' ');
  return *this;
}

Record& Record::Text(std::string_view text) {
  current().append(text);
  return *this;
}

Record& Record::Fixed(float value, int width, int decimals) {
  current() += format_fixed(value, width, decimals);
  return *this;
}

Record& Record::Letter(char c) {
  current() += c;
  return *this;
}

Record& Record::PromptEnd() {
  prompt_ = true;
  return *this;
}

void Record::StartFreeForm() {
  if (free_form_) return;
  free_form_ = true;
  last_was_real_ = false;
  current() += ' ';
}

Record& Record::FreeText(std::string_view text) {
  StartFreeForm();
  current().append(text);
  last_was_real_ = false;
  return *this;
}

Record& Record::FreeReal(float value) {
  StartFreeForm();
  if (last_was_real_) current() += ' ';
  current() += format_free_real(value);
  last_was_real_ = true;
  return *this;
}

Record FreeFormLine(std::string_view text) {
  Record r;
  r.FreeText(text);
  return r;
}

}  // namespace zolv
