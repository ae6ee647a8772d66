// One output statement: a record layout turned into lines of text.
//
// The builder follows the layout notation element by element: NewLine() is
// `/`, Blanks(n) is nX, Text() a literal, Fixed(v, w, d) an Fw.d field,
// Letter() an A1 field, PromptEnd() the prompt end that leaves the last line
// open for the answer. The first character of every line is its line-control
// character on the console; files store every character.
#ifndef ZOLV_BASE_RECORD_H_
#define ZOLV_BASE_RECORD_H_

#include <string>
#include <string_view>
#include <vector>

namespace zolv {

class Record {
 public:
  Record();

  Record& NewLine(int count = 1);
  Record& Blanks(int count);
  Record& Text(std::string_view text);
  Record& Fixed(float value, int width, int decimals);
  Record& Letter(char c);
  Record& PromptEnd();

  // Free-form items: the line begins with one blank; each real takes a
  // 15-character field, with one more blank when it follows another real.
  Record& FreeText(std::string_view text);
  Record& FreeReal(float value);

  const std::vector<std::string>& lines() const { return lines_; }
  bool prompt() const { return prompt_; }

 private:
  std::string& current();
  void StartFreeForm();

  std::vector<std::string> lines_;
  bool prompt_ = false;
  bool free_form_ = false;  // the current line is a free-form line
  bool last_was_real_ = false;
};

// A whole free-form line as a record: *free-form:* "text".
Record FreeFormLine(std::string_view text);

}  // namespace zolv

#endif  // ZOLV_BASE_RECORD_H_
