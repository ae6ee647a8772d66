/*
 * Builds the lines of a record through chained calls that append to the current line. Free-form
 * items add their own leading blank and separators, while the other calls append exactly what they
 * are given.
 */
#include "driver/record.h"

#include "driver/fixed_format.h"

namespace zolv {

// One empty line exists from the start, so a record that begins with NewLine has an empty line
// before its text.
Record::Record() : lines_(1) {}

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

// The leading blank is added once per line; the console takes it as line control.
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
  // Only neighbouring reals need a blank between them; text in between clears the flag.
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
