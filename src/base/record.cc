/*
 * Builds the text of a record piece by piece. Between public calls the text always ends with a
 * line end: Open takes it off so that a piece can be appended to the last line, and Close puts it
 * back. Two flags track whether the current line is in free form and whether its latest free-form
 * item was a real, which decides where separating blanks go.
 */
#include "base/record.h"

#include "base/fixed_format.h"

namespace zolv {
namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr std::size_t kLineEndSize = 2;
// Room for the usual record at once, so that building one allocates once.
constexpr std::size_t kUsualSize = 256;

}  // namespace

Record::Record() {
  text_.reserve(kUsualSize);
  text_ = kLineEnd;
}

// Relies on the closing line end being there, so each Open needs its Close before the next Open.
std::string& Record::Open() {
  text_.resize(text_.size() - kLineEndSize);
  return text_;
}

Record& Record::Close() {
  text_ += kLineEnd;
  return *this;
}

// Adds line ends after the existing one, so count - 1 empty lines come before the new last line.
// The new line starts out of free form.
Record& Record::NewLine(int count) {
  for (int i = 0; i < count; ++i) text_ += kLineEnd;
  free_form_ = false;
  last_was_real_ = false;
  return *this;
}

Record& Record::Blanks(int count) {
  Open().append(static_cast<std::size_t>(count), ' ');
  return Close();
}

Record& Record::Text(std::string_view text) {
  Open().append(text);
  return Close();
}

Record& Record::Fixed(float value, int width, int decimals) {
  append_fixed(Open(), value, width, decimals);
  return Close();
}

Record& Record::Letter(char c) {
  Open() += c;
  return Close();
}

Record& Record::PromptEnd() {
  prompt_ = true;
  return *this;
}

// A free-form line gets one leading blank, before its first item only.
void Record::StartFreeForm() {
  if (free_form_) return;
  free_form_ = true;
  last_was_real_ = false;
  Open() += ' ';
  Close();
}

Record& Record::FreeText(std::string_view text) {
  StartFreeForm();
  Open().append(text);
  last_was_real_ = false;
  return Close();
}

Record& Record::FreeReal(float value) {
  StartFreeForm();
  std::string& line = Open();
  // Adjacent reals are parted by a blank: two on a fresh line take 1 + 15 + 1 + 15 = 32
  // characters.
  if (last_was_real_) line += ' ';
  append_free_real(line, value);
  last_was_real_ = true;
  return Close();
}

std::vector<std::string> Record::lines() const {
  std::vector<std::string> out;
  for_each_line(text_, [&out](std::string_view line) { out.emplace_back(line); });
  return out;
}

// The view points into the record's own text, so it must not be used after the record changes or
// is gone.
std::string_view Record::last_line() const {
  std::string_view all(text_);
  all.remove_suffix(kLineEndSize);
  const std::size_t end_of_previous = all.rfind('\n');
  return end_of_previous == std::string_view::npos ? all : all.substr(end_of_previous + 1);
}

Record FreeFormLine(std::string_view text) {
  Record r;
  r.FreeText(text);
  return r;
}

}  // namespace zolv
