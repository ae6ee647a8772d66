/*
 * Builds small records and checks the name that Question reads from their last line.
 */
#include "base/question.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

struct NameCase {
  int empty_lines;
  const char* prompt;
  const char* name;
};

// Empty lines before the prompt must not reach the name, and only a closing colon is dropped:
// "Ratio 1:2" keeps its own.
TEST(QuestionTest, NameIsThePromptWithoutBlanksAndColon) {
  const NameCase cases[] = {
      {5, "     Desired Edge Taper (+dB): ", "Desired Edge Taper (+dB)"},
      {1, "     Frequency (GHz) : ", "Frequency (GHz)"},
      {2, "     MORE TH angles?(Y,N) :   ", "MORE TH angles?(Y,N)"},
      {0, "          b(cm): ", "b(cm)"},
      {0, " Ratio 1:2 ", "Ratio 1:2"},
      {0, "   ", ""},
  };
  for (const NameCase& c : cases) {
    Record r;
    r.NewLine(c.empty_lines).Text(c.prompt).PromptEnd();
    EXPECT_EQ(Question(r).name(), c.name) << c.prompt;
  }
}

}  // namespace
}  // namespace zolv
