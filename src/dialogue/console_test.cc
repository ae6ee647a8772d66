#include "dialogue/console.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

namespace zolv {
namespace {

// A record holding `lines` as laid out, control character included.
Record Layout(std::initializer_list<std::string_view> lines, bool prompt = false) {
  Record r;
  bool first = true;
  for (std::string_view line : lines) {
    if (!first) r.NewLine();
    r.Text(line);
    first = false;
  }
  if (prompt) r.PromptEnd();
  return r;
}

Question Prompt(std::string_view line) { return Question(Layout({line}, /*prompt=*/true)); }

// Answers as a person types them: nothing is ready before it is asked for,
// so the console writes out before every answer.
class TypedInput : public std::streambuf {
 public:
  void Type(std::string text) {
    text_ = std::move(text);
    next_ = 0;
    setg(nullptr, nullptr, nullptr);
  }

 protected:
  int_type underflow() override {
    if (next_ == text_.size()) return traits_type::eof();
    char* c = &text_[next_++];
    setg(c, c, c + 1);
    return traits_type::to_int_type(*c);
  }

 private:
  std::string text_;
  std::size_t next_ = 0;
};

class ConsoleTest : public testing::Test {
 protected:
  void Input(const std::string& text) { typed_.Type(text); }
  std::string Output() const { return out_.str(); }

  TypedInput typed_;
  std::istream in_{&typed_};
  std::ostringstream out_;
  Console console_{in_, out_};
};

struct ControlCase {
  bool line_open;  // a line has been written before
  const char* line;
  const char* emitted;
};

TEST(ConsoleLineControlTest, Table) {
  const ControlCase cases[] = {
      {false, " x", "x"},  {false, "0x", "\nx"}, {false, "1x", "\fx"}, {false, "+x", "\rx"},
      {false, "Qx", "x"},  {false, "", ""},      {true, " x", "\nx"},  {true, "0x", "\n\nx"},
      {true, "1x", "\fx"}, {true, "+x", "\rx"},  {true, "Qx", "\nx"},  {true, "", "\n"},
  };
  for (const ControlCase& c : cases) {
    std::istringstream in;
    std::ostringstream out;
    Console console(in, out);
    if (c.line_open) {
      ASSERT_TRUE(console.Write(Layout({" A"})).ok());
    }
    ASSERT_TRUE(console.Write(Layout({c.line})).ok());
    ASSERT_TRUE(console.Finish().ok());  // ends the line the case leaves open
    EXPECT_EQ(out.str(), std::string(c.line_open ? "A" : "") + c.emitted + "\n")
        << "open=" << c.line_open << " line=\"" << c.line << '"';
  }
}

TEST_F(ConsoleTest, LayoutsStartingWithAnEmptyLineAtProgramStart) {
  Record fc;
  fc.NewLine().Blanks(5).Text("FC=").Fixed(7.5f, 7, 3);
  ASSERT_TRUE(console_.Write(fc).ok());
  Record block;
  block.NewLine().Blanks(25).Text("***").NewLine();
  ASSERT_TRUE(console_.Write(block).ok());
  ASSERT_TRUE(console_.Finish().ok());
  EXPECT_EQ(Output(), "\n    FC=  7.500\n\n" + std::string(24, ' ') + "***\n\n");
}

TEST_F(ConsoleTest, BreakBeforeAnAnswerOnlyAfterANonPromptLine) {
  Input("5\ny\n3\n");
  float value = 0;
  char letter = 0;
  std::int32_t whole = 0;

  ASSERT_TRUE(console_.Ask(Prompt(" Q? "), &value).ok());
  EXPECT_EQ(Output(), "Q? ");

  // After an answer the cursor's line is used unchanged.
  ASSERT_TRUE(console_.AskLetter(Question(Layout({" Menu"})), &letter).ok());
  EXPECT_EQ(Output(), "Q? Menu\n");

  // Only the last record decides: a prompt followed by a plain line is closed.
  ASSERT_TRUE(console_.Write(Layout({" P? "}, /*prompt=*/true)).ok());
  ASSERT_TRUE(console_.AskWhole(Question(Layout({" note"})), &whole).ok());
  EXPECT_EQ(Output(), "Q? Menu\nP? \nnote\n");

  ASSERT_TRUE(console_.Finish().ok());
  EXPECT_EQ(Output(), "Q? Menu\nP? \nnote\n");
}

TEST_F(ConsoleTest, FinishEndsOnlyAnOpenLine) {
  ASSERT_TRUE(console_.Finish().ok());
  EXPECT_EQ(Output(), "");
  ASSERT_TRUE(console_.Write(Layout({" Q? "}, /*prompt=*/true)).ok());
  ASSERT_TRUE(console_.Finish().ok());
  EXPECT_EQ(Output(), "Q? \n");
  ASSERT_TRUE(console_.Finish().ok());
  EXPECT_EQ(Output(), "Q? \n");
}

TEST_F(ConsoleTest, WriteLineIsWholeOnALineOfItsOwn) {
  ASSERT_TRUE(console_.WriteLine("Stop - Program terminated.").ok());
  ASSERT_TRUE(console_.Write(Layout({" More? "}, /*prompt=*/true)).ok());
  ASSERT_TRUE(console_.WriteLine("Stop - Program terminated.").ok());
  ASSERT_TRUE(console_.Finish().ok());
  EXPECT_EQ(Output(), "Stop - Program terminated.\nMore? \nStop - Program terminated.\n");
}

TEST_F(ConsoleTest, FatalEndsLeaveTheLineAsTheFlagSays) {
  float value = 0;
  // End of input at a prompt: the prompt line is still open.
  EXPECT_FALSE(console_.Ask(Prompt(" ET? "), &value).ok());
  ASSERT_TRUE(console_.Finish().ok());
  EXPECT_EQ(Output(), "ET? \n");

  // An unreadable answer has been read: its line is closed.
  std::istringstream in("abc\n");
  std::ostringstream out;
  Console console(in, out);
  EXPECT_FALSE(console.Ask(Prompt(" ET? "), &value).ok());
  ASSERT_TRUE(console.Finish().ok());
  EXPECT_EQ(out.str(), "ET? ");
}

TEST_F(ConsoleTest, BlankLinesAreSkippedWithoutAskingAgain) {
  Input("\n   \n\t\r\n\r\n  7.5,3\n8\n");
  float value = 0;
  ASSERT_TRUE(console_.Ask(Prompt(" ET? "), &value).ok());
  EXPECT_EQ(value, 7.5f);
  EXPECT_EQ(Output(), "ET? ");
  // The rest of the answer line is gone; the next line is the next answer.
  ASSERT_TRUE(console_.Ask(Prompt(" F? "), &value).ok());
  EXPECT_EQ(value, 8.0f);
}

TEST_F(ConsoleTest, CarriageReturnBelongsToTheLineEnd) {
  Input("7.5\r\n3\r\n\r\ny\r\n");
  float value = 0;
  std::int32_t option = 0;
  char letter = 0;
  ASSERT_TRUE(console_.Ask(Prompt(" ET: "), &value).ok());
  EXPECT_EQ(value, 7.5f);
  ASSERT_TRUE(console_.AskWhole(Prompt(" OPTION: "), &option).ok());
  EXPECT_EQ(option, 3);
  ASSERT_TRUE(console_.AskLetter(Prompt(" More: "), &letter).ok());
  EXPECT_EQ(letter, ' ');
  ASSERT_TRUE(console_.AskLetter(Prompt(" More: "), &letter).ok());
  EXPECT_EQ(letter, 'y');
}

TEST_F(ConsoleTest, FailedReadsNameTheQuestion) {
  float value = 0;
  std::int32_t option = 0;
  char letter = 0;

  Input("\n \n");
  Status s = console_.Ask(Prompt("     Frequency (GHz) : "), &value);
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.message().find("\"Frequency (GHz)\""), std::string::npos) << s.message();

  s = console_.AskLetter(Prompt("     More S values? (Y/N/A-Analysis): "), &letter);
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.message().find("\"More S values? (Y/N/A-Analysis)\""), std::string::npos)
      << s.message();

  Input("12abc 5\n2.5\n");
  s = console_.Ask(Prompt(" ET: "), &value);
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.message().find("\"ET\""), std::string::npos) << s.message();
  EXPECT_NE(s.message().find("12abc"), std::string::npos) << s.message();
  s = console_.AskWhole(Prompt(" OPTION: "), &option);
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.message().find("OPTION"), std::string::npos) << s.message();
  EXPECT_NE(s.message().find("2.5"), std::string::npos) << s.message();
}

struct TypoCase {
  const char* name;
  bool terminal;
  bool whole;
  const char* typed;
  bool ok;
  std::string shown;  // the console, finished
};

TEST(ConsoleTypoTest, AskedAgainOnATerminalOnly) {
  const std::string note = "    The answer \"abc\" to \"ET\" cannot be read: a number is expected.";
  const TypoCase cases[] = {
      {"terminal", true, false, "abc\n7\n", true, ("ET: " + note + "\nET: ")},
      {"terminal, blank lines between", true, false, "\nabc\n\n7\n", true,
       ("ET: " + note + "\nET: ")},
      {"terminal, two typos", true, false, "abc\nabc\n7\n", true,
       ("ET: " + note + "\nET: " + note + "\nET: ")},
      {"terminal, whole number", true, true, "2.5\n3\n", true,
       "ET:     The answer \"2.5\" to \"ET\" cannot be read: a whole number is expected.\nET: "},
      {"terminal, input ends after the typo", true, false, "abc\n", false,
       ("ET: " + note + "\nET: \n")},
      {"piped", false, false, "abc\n7\n", false, "ET: "},
  };
  for (const TypoCase& c : cases) {
    TypedInput typed;
    typed.Type(c.typed);
    std::istream in(&typed);
    std::ostringstream out;
    Console console(in, out, c.terminal);
    Status s;
    if (c.whole) {
      std::int32_t v = 0;
      s = console.AskWhole(Prompt(" ET: "), &v);
      if (s.ok()) {
        EXPECT_EQ(v, 3) << c.name;
      }
    } else {
      float v = 0;
      s = console.Ask(Prompt(" ET: "), &v);
      if (s.ok()) {
        EXPECT_EQ(v, 7.0f) << c.name;
      }
    }
    EXPECT_EQ(s.ok(), c.ok) << c.name << ": " << s.message();
    ASSERT_TRUE(console.Finish().ok());
    EXPECT_EQ(out.str(), c.shown) << c.name;
  }
}

TEST_F(ConsoleTest, LetterAnswers) {
  Input("yes\n y\n\nN");
  char letter = 0;
  const Question more = Prompt(" More: ");
  ASSERT_TRUE(console_.AskLetter(more, &letter).ok());
  EXPECT_EQ(letter, 'y');
  ASSERT_TRUE(console_.AskLetter(more, &letter).ok());
  EXPECT_EQ(letter, ' ');
  ASSERT_TRUE(console_.AskLetter(more, &letter).ok());
  EXPECT_EQ(letter, ' ');
  // A last line without its line end still counts.
  ASSERT_TRUE(console_.AskLetter(more, &letter).ok());
  EXPECT_EQ(letter, 'N');
}

TEST_F(ConsoleTest, NulBytesAreOrdinaryCharacters) {
  Input(std::string("7.5\0x\n7.5 \0\n\0y\n", 15));
  float value = 0;
  char letter = 'q';
  const Status s = console_.Ask(Prompt(" ET: "), &value);
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(s.message().find('\0'), std::string::npos);
  ASSERT_TRUE(console_.Ask(Prompt(" ET: "), &value).ok());
  EXPECT_EQ(value, 7.5f);
  ASSERT_TRUE(console_.AskLetter(Prompt(" More: "), &letter).ok());
  EXPECT_EQ(letter, '\0');
}

TEST_F(ConsoleTest, OverlongLines) {
  constexpr std::size_t kThreeMegabytes = 3u << 20;
  float value = 0;
  char letter = 0;
  const Question et = Prompt(" ET: ");

  // A number too long to keep is refused, with a short message.
  Input(std::string(kThreeMegabytes, '7') + "\n5\n");
  Status s = console_.Ask(et, &value);
  EXPECT_FALSE(s.ok());
  EXPECT_LT(s.message().size(), 200u);

  // A short answer ahead of megabytes of junk is read, and the junk is dropped.
  Input("7.5 " + std::string(kThreeMegabytes, 'x') + "\ny\n");
  ASSERT_TRUE(console_.Ask(et, &value).ok());
  EXPECT_EQ(value, 7.5f);
  ASSERT_TRUE(console_.AskLetter(Prompt(" More: "), &letter).ok());
  EXPECT_EQ(letter, 'y');

  // Megabytes of blanks are a blank line.
  Input(std::string(kThreeMegabytes, ' ') + "\n5\n");
  ASSERT_TRUE(console_.Ask(et, &value).ok());
  EXPECT_EQ(value, 5.0f);

  // A number behind megabytes of blanks is never mistaken for a blank line.
  Input(std::string(kThreeMegabytes, ' ') + "12\n99\n");
  s = console_.Ask(et, &value);
  EXPECT_TRUE(!s.ok() || value == 12.0f);
  EXPECT_NE(value, 99.0f);
}

TEST_F(ConsoleTest, FailedOutputIsReported) {
  out_.setstate(std::ios::badbit);
  EXPECT_FALSE(console_.Write(Layout({" x"})).ok());
}

// Counts the write-outs it is asked for.
struct CountingOutput : PendingOutput {
  Status WriteOut() override {
    ++count;
    return Status();
  }
  int count = 0;
};

TEST(ConsoleWriteOutTest, BeforeAWaitAtTheEndAndPastTheLimitOnly) {
  // Piped answers are there already: nothing is written out at a question.
  std::istringstream in("5\n6\n");
  std::ostringstream out;
  Console console(in, out);
  CountingOutput reports;
  console.WriteOutWith(&reports);
  float value = 0;
  ASSERT_TRUE(console.Write(Layout({" a"})).ok());
  ASSERT_TRUE(console.Ask(Prompt(" ET: "), &value).ok());
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(reports.count, 0);

  // Past the limit whole records go out, the last one whole.
  const std::string line(999, 'x');
  std::size_t written = 0;
  while (out.str().empty()) {
    ASSERT_TRUE(console.Write(Layout({" " + line})).ok());
    written += 1 + line.size();
    ASSERT_LT(written, 2 * Console::kMaxPending);
  }
  EXPECT_GT(out.str().size(), Console::kMaxPending);
  EXPECT_TRUE(out.str().ends_with("\n" + line)) << out.str().substr(out.str().size() - 10);
  EXPECT_EQ(reports.count, 0);

  // The input is used up: the next answer is waited for, so everything
  // shown goes out first, the reports too.
  const std::size_t before = out.str().size();
  ASSERT_TRUE(console.Write(Layout({" b"})).ok());
  EXPECT_EQ(out.str().size(), before);
  ASSERT_TRUE(console.Ask(Prompt(" F: "), &value).ok());
  EXPECT_EQ(out.str().size(), before);  // "6" was still there
  EXPECT_FALSE(console.Ask(Prompt(" G: "), &value).ok());
  EXPECT_TRUE(out.str().ends_with("\nb\nF: G: ")) << out.str().substr(out.str().size() - 20);
  EXPECT_EQ(reports.count, 1);
}

}  // namespace
}  // namespace zolv
