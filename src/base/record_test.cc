#include "base/record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zolv {
namespace {

using Lines = std::vector<std::string>;

TEST(RecordTest, LayoutsGiveTheirLines) {
  // / 5X "FC=" F7.3
  Record fc;
  fc.NewLine().Blanks(5).Text("FC=").Fixed(7.5f, 7, 3);
  EXPECT_EQ(fc.lines(), (Lines{"", "     FC=  7.500"}));
  EXPECT_FALSE(fc.prompt());

  // 25/ 1X "..."
  Record many;
  many.NewLine(25).Blanks(1).Text("...");
  Lines want(25, "");
  want.push_back(" ...");
  EXPECT_EQ(many.lines(), want);

  // / 25X "***" /
  Record closing;
  closing.NewLine().Blanks(25).Text("***").NewLine();
  EXPECT_EQ(closing.lines(), (Lines{"", std::string(25, ' ') + "***", ""}));

  // 1X "a=" F4.2 2X "b=" F4.2 A1
  Record fields;
  fields.Blanks(1)
      .Text("a=")
      .Fixed(0.8636f, 4, 2)
      .Blanks(2)
      .Text("b=")
      .Fixed(12.5f, 4, 2)
      .Letter('y');
  EXPECT_EQ(fields.lines(), (Lines{" a= .86  b=****y"}));
}

TEST(RecordTest, FileTextIsEveryLineWithItsLineEnd) {
  Record closing;
  closing.NewLine().Blanks(2).Text("**").NewLine();
  EXPECT_EQ(closing.file_text(), "\r\n  **\r\n\r\n");
  EXPECT_EQ(closing.last_line(), "");
  Record empty;
  EXPECT_EQ(empty.file_text(), "\r\n");
  EXPECT_EQ(empty.lines(), (Lines{""}));
  // A CR typed into a letter field stays part of its line.
  Record echo;
  echo.Text(" a").Letter('\r');
  EXPECT_EQ(echo.lines(), (Lines{" a\r"}));
  EXPECT_EQ(echo.last_line(), " a\r");
}

TEST(RecordTest, PromptEndLeavesTheLastLineOpen) {
  Record r;
  r.NewLine().Blanks(1).Text("Enter ET (dB): ").PromptEnd();
  EXPECT_EQ(r.lines(), (Lines{"", " Enter ET (dB): "}));
  EXPECT_TRUE(r.prompt());
}

TEST(RecordTest, FreeFormLines) {
  Record message;
  message.FreeText("Cutoff freq. too small").FreeReal(15.0f).FreeText(" increase A");
  EXPECT_EQ(message.lines(), (Lines{" Cutoff freq. too small      15.000000 increase A"}));

  // Only a real that follows a real gets the extra blank.
  Record reals;
  reals.FreeReal(1.0f).FreeReal(0.5f).FreeText("x").FreeReal(-2.0f);
  EXPECT_EQ(reals.lines(), (Lines{"        1.000000    5.000000E-01x      -2.000000"}));

  EXPECT_EQ(FreeFormLine("      SMOOTH-WALLED PYRAMIDAL HORN DESIGN").lines(),
            (Lines{"       SMOOTH-WALLED PYRAMIDAL HORN DESIGN"}));

  // A new line is a new free-form line with its own leading blank.
  Record two;
  two.FreeReal(1.0f).NewLine().FreeReal(2.0f);
  EXPECT_EQ(two.lines(), (Lines{"        1.000000", "        2.000000"}));
}

}  // namespace
}  // namespace zolv
