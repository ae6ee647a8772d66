#include "driver/console.h"

#include <exception>

#include "base/number_reader.h"

namespace zolv {
namespace {

constexpr std::size_t kQuotedLength = 40;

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

Status unreadable(std::string_view question, std::string_view item, bool truncated) {
  return Status::Error("unreadable answer to \"" + std::string(question) +
                       "\": " + quoted(item, truncated));
}

}  // namespace

Status Console::Write(const Record& record) {
  const auto& lines = record.lines();
  for (const std::string& line : lines) {
    const char control = line.empty() ? ' ' : line[0];
    switch (control) {
      case '0':
        out_ << (line_open_ ? "\n\n" : "\n");
        break;
      case '1':
        out_ << '\f';
        break;
      case '+':
        out_ << '\r';
        break;
      default:
        if (line_open_) out_ << '\n';
        break;
    }
    if (line.size() > 1) out_.write(line.data() + 1, static_cast<std::streamsize>(line.size() - 1));
    line_open_ = true;
  }
  prompt_open_ = record.prompt();
  // Flushed when an answer is awaited, not per record: a write per record
  // would cost more than all the computing of a long piped run.
  return Check();
}

Status Console::WriteLine(std::string_view text) {
  if (line_open_) out_ << '\n';
  out_ << text << '\n';
  line_open_ = false;
  prompt_open_ = false;
  return Flush();
}

Status Console::Finish() {
  if (line_open_) out_ << '\n';
  line_open_ = false;
  return Flush();
}

Status Console::Flush() {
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

Status Console::BreakBeforeAnswer() {
  if (line_open_ && !prompt_open_) out_ << '\n';
  // Everything shown must be on the screen before the program waits; while
  // answers are already buffered (piped in) nobody is waiting to see it.
  std::streamsize pending = 0;
  try {
    pending = in_.rdbuf() == nullptr ? 0 : in_.rdbuf()->in_avail();
  } catch (const std::exception&) {
    pending = 0;
  }
  return pending > 0 ? Check() : Flush();
}

bool Console::ReadLine(std::string* line) {
  line->clear();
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
      if (line->size() < kMaxAnswerLength) {
        line->push_back(static_cast<char>(c));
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
  if (!truncated_ && !line->empty() && line->back() == '\r') line->pop_back();
  line_open_ = false;
  prompt_open_ = false;
  return true;
}

template <typename T>
Status Console::ReadParsed(std::string_view question, AnswerKind (*parse)(std::string_view, T*),
                           T* value) {
  ZOLV_RETURN_IF_ERROR(BreakBeforeAnswer());
  std::string line;
  for (;;) {
    if (!ReadLine(&line)) return NoAnswer(question);
    const std::string_view item = first_item(line);
    // An item that reaches the cut of an over-long line was not read whole.
    const bool cut = truncated_ && item.data() + item.size() == line.data() + line.size();
    switch (cut ? AnswerKind::kUnreadable : parse(line, value)) {
      case AnswerKind::kBlank:
        continue;
      case AnswerKind::kNumber:
        return Status();
      case AnswerKind::kUnreadable:
        return unreadable(question, item, cut);
    }
  }
}

Status Console::ReadNumber(std::string_view question, float* value) {
  return ReadParsed(question, &parse_real, value);
}

Status Console::ReadWhole(std::string_view question, std::int32_t* value) {
  return ReadParsed(question, &parse_whole, value);
}

Status Console::ReadLetter(std::string_view question, char* letter) {
  ZOLV_RETURN_IF_ERROR(BreakBeforeAnswer());
  std::string line;
  if (!ReadLine(&line)) return NoAnswer(question);
  *letter = line.empty() ? ' ' : line[0];
  return Status();
}

}  // namespace zolv
