// A question: the layout that asks it (ending with the prompt end) and the
// name by which messages refer to it. The name is read off the layout's own
// last line, the prompt without its blanks and closing colon, so the two can
// never tell different stories.
#ifndef ZOLV_BASE_QUESTION_H_
#define ZOLV_BASE_QUESTION_H_

#include <string_view>
#include <utility>

#include "base/record.h"

namespace zolv {

class Question {
 public:
  explicit Question(Record layout) : layout_(std::move(layout)) {}

  const Record& layout() const { return layout_; }

  // "Frequency (GHz)" for the prompt "     Frequency (GHz) : ".
  std::string_view name() const {
    std::string_view s = layout_.last_line();
    const auto trim = [&s] {
      const std::size_t begin = s.find_first_not_of(' ');
      s = begin == std::string_view::npos ? std::string_view() : s.substr(begin);
      s = s.substr(0, s.find_last_not_of(' ') + 1);
    };
    trim();
    if (!s.empty() && s.back() == ':') s.remove_suffix(1);
    trim();
    return s;
  }

 private:
  Record layout_;
};

}  // namespace zolv

#endif  // ZOLV_BASE_QUESTION_H_
