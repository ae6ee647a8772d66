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
// Output is kept and written out in whole records: just before the program
// waits for an answer that has not arrived yet, when more than kMaxPending
// bytes wait, and at Finish. So a killed run has shown everything asked so
// far, and never part of a line.
//
// Both streams are handed in, so a whole run can be driven with scripted
// answers and captured output. `terminal` says whether a person types the
// answers: a typo is then told and the question asked again, where a piped
// answer that cannot be read ends the run.
#ifndef ZOLV_DIALOGUE_CONSOLE_H_
#define ZOLV_DIALOGUE_CONSOLE_H_

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "base/number_reader.h"
#include "base/question.h"
#include "base/record.h"
#include "base/status.h"

namespace zolv {

// Output that is written out whenever the console's is: before a wait.
class PendingOutput {
 public:
  virtual Status WriteOut() = 0;

 protected:
  ~PendingOutput() = default;
};

class Console {
 public:
  // Answer lines longer than this keep only their first characters; the rest
  // of the line is read and dropped so memory stays bounded.
  static constexpr std::size_t kMaxAnswerLength = 4096;
  // Output kept before it is written out without a wait.
  static constexpr std::size_t kMaxPending = std::size_t{64} * 1024;

  Console(std::istream& in, std::ostream& out, bool terminal = false)
      : in_(in), out_(out), terminal_(terminal) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // `other` is written out before every wait from now on; nullptr for none.
  void WriteOutWith(PendingOutput* other) { other_ = other; }

  // Takes the record's lines; fails when the output has failed.
  Status Write(const Record& record);

  // `text` whole on a line of its own, followed by a line break.
  Status WriteLine(std::string_view text);

  // Write the question, then read its answer. Number answers skip blank
  // lines; one that cannot be read ends the run with a message naming the
  // question, unless a person types the answers (see above). OPTION-like
  // questions take whole numbers only.
  Status Ask(const Question& question, float* value);
  Status AskWhole(const Question& question, std::int32_t* value);

  // Letter answer: the first character of the line, a blank for an empty line.
  Status AskLetter(const Question& question, char* letter);

  // Ends an open line and writes out everything; called once when the
  // program ends, however it ends.
  Status Finish();

 private:
  // Reads one line without its line end; false at the end of the input.
  bool ReadLine();
  Status BeforeAnswer();
  Status WriteOut();
  template <typename T>
  Status AskParsed(const Question& question, AnswerKind (*parse)(std::string_view, T*), T* value);
  Status Check() const;
  Status NoAnswer(std::string_view question) const;

  std::istream& in_;
  std::ostream& out_;
  const bool terminal_;
  PendingOutput* other_ = nullptr;
  std::string pending_;  // shown, not yet written out
  std::string line_;     // the last answer line
  bool line_open_ = false;
  bool prompt_open_ = false;
  bool read_failed_ = false;
  bool truncated_ = false;  // the last line read lost more than blanks
};

}  // namespace zolv

#endif  // ZOLV_DIALOGUE_CONSOLE_H_
