// The console: records written to standard output with their line-control
// characters, and answers read from standard input, one line per question.
//
// Line control: the first character of every line is not shown. A blank (or
// any ordinary character) puts the line on a new screen line, "0" leaves one
// empty line before it, "1" starts a new page, "+" overwrites the current
// line. The break before a line is only emitted while a line is open, so the
// line on which the cursor stands (at start, or after an answer) is reused.
// Before an answer is read, an open line that is not a prompt is ended.
//
// Both streams are handed in, so a whole run can be driven with scripted
// answers and captured output.
#ifndef ZOLV_DRIVER_CONSOLE_H_
#define ZOLV_DRIVER_CONSOLE_H_

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "base/number_reader.h"
#include "base/record.h"
#include "base/status.h"

namespace zolv {

class Console {
 public:
  // Answer lines longer than this keep only their first characters; the rest
  // of the line is read and dropped so memory stays bounded.
  static constexpr std::size_t kMaxAnswerLength = 4096;

  Console(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

  // Writes the record's lines; fails when the output has failed. Output is
  // flushed whenever the program is about to wait for an answer and at the end.
  Status Write(const Record& record);

  // Writes `text` whole on a line of its own, followed by a line break.
  Status WriteLine(std::string_view text);

  // Number answers: blank lines are skipped. `question` names the question
  // in the message of a failed read.
  Status ReadNumber(std::string_view question, float* value);
  Status ReadWhole(std::string_view question, std::int32_t* value);

  // Letter answer: the first character of the line, a blank for an empty line.
  Status ReadLetter(std::string_view question, char* letter);

  // Ends an open line; called once when the program ends, however it ends.
  Status Finish();

 private:
  // Reads one line without its line end; false at the end of the input.
  bool ReadLine(std::string* line);
  Status BreakBeforeAnswer();
  // Reads lines until one is not blank and parses its first item.
  template <typename T>
  Status ReadParsed(std::string_view question, AnswerKind (*parse)(std::string_view, T*), T* value);
  Status Check() const;
  Status NoAnswer(std::string_view question) const;
  Status Flush();

  std::istream& in_;
  std::ostream& out_;
  bool line_open_ = false;
  bool prompt_open_ = false;
  bool read_failed_ = false;
  bool truncated_ = false;  // the last line read lost more than blanks
};

}  // namespace zolv

#endif  // ZOLV_DRIVER_CONSOLE_H_
