#include "dialogue/console.h"

#include <exception>
#include <type_traits>

#include "dialogue/dialogue_records.h"

namespace zolv {
namespace {

constexpr std::size_t kQuotedLength = 40;

// The answer as messages show it: short, and only printable characters.
std::string quoted(std::string_view text, bool truncated) {
  std::string out = "\"";
  for (char c : text.substr(0, kQuotedLength)) {
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u >= 0x7f) ? '?' : c;
  }
  if (text.size() > kQuotedLength || truncated) out += "...";
  out += '"';
  return out;
}

Status unreadable(std::string_view question, const std::string& answer) {
  return Status::Error("unreadable answer to \"" + std::string(question) + "\": " + answer);
}

}  // namespace

Status Console::Write(const Record& record) {
  for_each_line(record.file_text(), [this](std::string_view line) {
    const char control = line.empty() ? ' ' : line[0];
    switch (control) {
      case '0':
        pending_ += line_open_ ? "\n\n" : "\n";
        break;
      case '1':
        pending_ += '\f';
        break;
      case '+':
        pending_ += '\r';
        break;
      default:
        if (line_open_) pending_ += '\n';
        break;
    }
    if (line.size() > 1) pending_.append(line.substr(1));
    line_open_ = true;
  });
  prompt_open_ = record.prompt();
  return pending_.size() > kMaxPending ? WriteOut() : Check();
}

Status Console::WriteLine(std::string_view text) {
  if (line_open_) pending_ += '\n';
  pending_ += text;
  pending_ += '\n';
  line_open_ = false;
  prompt_open_ = false;
  return Check();
}

Status Console::Finish() {
  if (line_open_) pending_ += '\n';
  line_open_ = false;
  return WriteOut();
}

Status Console::WriteOut() {
  out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
  pending_.clear();
  out_.flush();
  return Check();
}

Status Console::Check() const {
  if (!out_) return Status::Error("cannot write to the standard output");
  return Status();
}

Status Console::NoAnswer(std::string_view question) const {
  const char* what = read_failed_ ? "the standard input cannot be read" : "end of input";
  return Status::Error(std::string(what) + " while waiting for the answer to \"" +
                       std::string(question) + "\"");
}

Status Console::BeforeAnswer() {
  if (line_open_ && !prompt_open_) pending_ += '\n';
  // Everything shown must be out before the program waits; while answers
  // are already there (piped in) nobody is waiting to see it.
  std::streamsize ready = 0;
  try {
    ready = in_.rdbuf() == nullptr ? 0 : in_.rdbuf()->in_avail();
  } catch (const std::exception&) {
    ready = 0;
  }
  if (ready > 0) return Check();
  // The reports first: by the time a question shows, they hold all before it.
  if (other_ != nullptr) ZOLV_RETURN_IF_ERROR(other_->WriteOut());
  return WriteOut();
}

bool Console::ReadLine() {
  line_.clear();
  truncated_ = false;
  std::streambuf* buf = in_.rdbuf();
  if (buf == nullptr) return false;
  bool any = false;
  try {
    for (;;) {
      const int c = buf->sbumpc();
      if (c == std::char_traits<char>::eof()) break;
      any = true;
      if (c == '\n') break;
      if (line_.size() < kMaxAnswerLength) {
        line_.push_back(static_cast<char>(c));
      } else if (c != ' ' && c != '\t' && c != '\r') {
        // Dropped blanks change nothing: a line of blanks stays blank.
        truncated_ = true;
      }
    }
  } catch (const std::exception&) {
    // A file buffer throws when the read itself fails (a closed descriptor).
    read_failed_ = true;
    return false;
  }
  if (!any) return false;
  // A line typed on another system ends in CR LF; the CR is no part of it.
  if (!truncated_ && !line_.empty() && line_.back() == '\r') line_.pop_back();
  line_open_ = false;
  prompt_open_ = false;
  return true;
}

template <typename T>
Status Console::AskParsed(const Question& question, AnswerKind (*parse)(std::string_view, T*),
                          T* value) {
  ZOLV_RETURN_IF_ERROR(Write(question.layout()));
  for (;;) {
    ZOLV_RETURN_IF_ERROR(BeforeAnswer());
    std::string_view item;
    bool cut = false;
    for (;;) {
      if (!ReadLine()) return NoAnswer(question.name());
      item = first_item(line_);
      // An item that reaches the cut of an over-long line was not read whole.
      cut = truncated_ && item.data() + item.size() == line_.data() + line_.size();
      const AnswerKind kind = cut ? AnswerKind::kUnreadable : parse(line_, value);
      if (kind == AnswerKind::kNumber) return Status();
      if (kind == AnswerKind::kUnreadable) break;
    }
    const std::string answer = quoted(item, cut);
    if (!terminal_) return unreadable(question.name(), answer);
    // A typo at the keyboard: say so, and ask the same question again.
    constexpr bool whole = std::is_same_v<T, std::int32_t>;
    ZOLV_RETURN_IF_ERROR(Write(unreadable_answer(question.name(), answer, whole)));
    ZOLV_RETURN_IF_ERROR(Write(question.layout()));
  }
}

Status Console::Ask(const Question& question, float* value) {
  return AskParsed(question, &parse_real, value);
}

Status Console::AskWhole(const Question& question, std::int32_t* value) {
  return AskParsed(question, &parse_whole, value);
}

Status Console::AskLetter(const Question& question, char* letter) {
  ZOLV_RETURN_IF_ERROR(Write(question.layout()));
  ZOLV_RETURN_IF_ERROR(BeforeAnswer());
  if (!ReadLine()) return NoAnswer(question.name());
  *letter = line_.empty() ? ' ' : line_[0];
  return Status();
}

}  // namespace zolv
