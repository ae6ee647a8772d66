// One output statement: a record layout turned into lines of text.
//
// The builder follows the layout notation element by element: NewLine() is
// `/`, Blanks(n) is nX, Text() a literal, Fixed(v, w, d) an Fw.d field,
// Letter() an A1 field, PromptEnd() the prompt end that leaves the last line
// open for the answer. The first character of every line is its line-control
// character on the console; files store every character.
//
// The record is one buffer in file form, every line followed by CR LF, so a
// report takes it in one piece and the console reads its lines from it.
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

  // Every line with its CR LF, as a file stores it.
  std::string_view file_text() const { return text_; }
  bool prompt() const { return prompt_; }

  // The lines without their ends (for callers that look at a record).
  std::vector<std::string> lines() const;
  std::string_view last_line() const;

 private:
  // The open line, its CR LF taken off until Close().
  std::string& Open();
  Record& Close();
  void StartFreeForm();

  std::string text_;
  bool prompt_ = false;
  bool free_form_ = false;  // the current line is a free-form line
  bool last_was_real_ = false;
};

// A whole free-form line as a record: *free-form:* "text".
Record FreeFormLine(std::string_view text);

// Calls `line(text)` for every line of `text` (a record in file form), in
// order, without its CR LF.
template <typename Fn>
void for_each_line(std::string_view text, Fn line) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    line(text.substr(0, end - 1));  // every line ends in CR LF
    text.remove_prefix(end + 1);
  }
}

}  // namespace zolv

#endif  // ZOLV_BASE_RECORD_H_
