// Whole runs through the start-up dialogue, the report headers, the command
// loop and the ways a run ends, with expectations written from the layouts.
#include <gtest/gtest.h>

#include <string>

#include "dialogue/run_files.h"
#include "memory_env.h"
#include "run_harness.h"

namespace zolv::testing {
namespace {

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// n must not be negative: the cast would turn it into a huge size.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Console text of a question asked after an answer: the cursor line is
// reused for the layout's empty first line, the question starts a new line.
std::string asked(const std::string& text) { return "\n    " + text; }

const std::string kBanner = repeat("\n", 25) + "ZOLV : Design of Smooth - walled Pyramidal Horns";

const std::string kQuestions =
    repeat("\n", 5) +
    "\n    Desired Edge Taper (+dB): " + asked("H-plane angle for this ET (deg): ") +
    asked("E-plane angle for this ET (deg): ") + asked("Frequency (GHz) : ");

// Compared byte for byte, so the uneven gaps matter: options 1 to 3 have five blanks before "b=",
// options 4 and 5 have four.
const std::string kMenu =
    "\n\n\n" + blanks(21) + "- STANDARD RECTANGULAR WAVEGUIDES -" + "\n\n" + blanks(14) +
    "- 10 GHz Band:" + "\n\n" + blanks(19) + "1 : WR62:  a=1.58cm     b=0.79cm" + "\n" +
    blanks(19) + "2 : WR75:  a=1.90cm     b=0.95cm" + "\n" + blanks(19) +
    "3 : WR90:  a=2.29cm     b=1.02cm" + "\n\n" + blanks(14) + "- 20 GHz Band:" + "\n\n" +
    blanks(19) + "4 : WR64:  a=0.86cm    b=0.43cm" + "\n\n" + blanks(14) +
    "- 30 GHz Band:" + "\n\n" + blanks(19) + "5 : WR22:  a=0.57cm    b=0.28cm" + "\n\n" +
    blanks(19) + "6 : Other size" + "\n\n" + "    OPTION (Integer 1,2,...,6): ";

const std::string kSelection = "\n    Select imput waveguide\n\n";

// Ends at the prompt for a, so each further copy of it in the console means that a is asked again.
const std::string kSizeTitle =
    "\n\n" + blanks(19) + "Input waveguide dimensions\n" + blanks(9) + "a(cm): ";

const std::string kCommand = "\n\n    More S values? (Y/N/A-Analysis): ";
// Typed answers are not echoed to the console stream, so this text follows the prompt of kCommand
// with no line end between them.
const std::string kStop = "Stop - Program terminated.\n";

// The answers are, in order, edge taper, H-plane angle, E-plane angle, frequency, menu option and
// command; the other tests here build on the same sequence.
TEST(StartupRun, DialogueMenuAndStop) {
  const RunOutput r = run_with_answers("10\n30\n20\n10\n3\nN\n");
  ASSERT_TRUE(r.status.ok()) << r.status.message();
  EXPECT_EQ(r.console.substr(0, (kBanner + kQuestions + kMenu + kSelection).size()),
            kBanner + kQuestions + kMenu + kSelection);
  // The first series follows the selection line; the loop's question ends the run.
  EXPECT_EQ(r.console.substr(r.console.size() - (kCommand + kStop).size()), kCommand + kStop);
  EXPECT_EQ(r.live_scratch_files, 0);
}

TEST(StartupRun, ReportHeadersAndClosingLine) {
  const RunOutput r = run_with_answers("10\n30\n20\n10\n3\nN\n");
  ASSERT_TRUE(r.status.ok()) << r.status.message();
  const std::string inputs =
      "\n\n     Desired Edge Taper (+dB):  10.00\n"
      "\n     H-plane angle for this ET (deg):  30.00\n"
      "\n     E-plane angle for this ET (deg):  20.00\n"
      "\n     Frequency (GHz) :  10.00\n";
  const std::string design = report_lines_lf(r.design_report);
  const std::string design_header =
      "       SMOOTH-WALLED PYRAMIDAL HORN DESIGN\n"
      "       -----------------------------------\n" +
      inputs;
  EXPECT_EQ(design.substr(0, design_header.size()), design_header);
  // An empty line, 30 asterisks indented by 25 blanks, and another empty line; the design report
  // must end with exactly this.
  const std::string closing = "\n" + blanks(25) + std::string(30, '*') + "\n\n";
  EXPECT_EQ(design.substr(design.size() - closing.size()), closing);

  const std::string analysis = report_lines_lf(r.analysis_report);
  // The whole text is compared, not just its start: a run without the A command must add nothing
  // after the header. The inputs come last here, while in the design report they follow the title
  // at once.
  EXPECT_EQ(analysis,
            "       SMOOTH-WALLED PYRAMIDAL HORN ANALYSIS\n"
            "       -------------------------------------\n"
            "       IMPUT WAVEGUIDE DIMENSIONS\n"
            "\n"
            "       a=2.29  b=1.02\n"
            "       Modified angles THD,TED\n"
            "\n"
            "       THDM= 30.89     TEDM= 20.26\n" +
                inputs);
}

TEST(StartupRun, StandardGuidesInTheHeader) {
  struct Case {
    const char* option;
    const char* line;
  };
  const Case cases[] = {
      {"1", "       a=1.58  b= .79"},
      {"2", "       a=1.90  b= .95"},
      {"4", "       a= .86  b= .43"},
      {"5", "       a= .57  b= .28"},  // far below cut-off at 10 GHz: never checked
  };
  // A value below 1 keeps the field's width but loses its leading zero, so 0.79 is expected as "
  // .79". Option 3 has its line checked in ReportHeadersAndClosingLine.
  for (const Case& c : cases) {
    const RunOutput r = run_with_answers(std::string("10\n30\n20\n10\n") + c.option + "\nN\n");
    ASSERT_TRUE(r.status.ok()) << c.option << ": " << r.status.message();
    // The line ends on both sides make the match cover the whole line, not a part of a longer one.
    EXPECT_NE(report_lines_lf(r.analysis_report).find(std::string("\n") + c.line + "\n"),
              std::string::npos)
        << c.option;
  }
}

// FC is 15 / a, with a in cm and FC in GHz: 15 / 2 = 7.5 is above F = 5, 15 / 3 = 5 is not. After
// option 6 the answers pair up as a = 2 (refused before b is asked), then 3 and 4, then 3 and 3. A
// wrong shape goes back to a, not just to b.
TEST(StartupRun, TypedSizeCutOffAndShapeRetries) {
  // F = 5: a = 2 is below cut-off (FC 7.5); a = 3, b = 4 has the wrong shape;
  // a = 3, b = 3 is accepted.
  const RunOutput r = run_with_answers("10\n30\n20\n5\n6\n2\n3\n4\n3\n3\nN\n");
  ASSERT_TRUE(r.status.ok()) << r.status.message();
  const std::string expected = kMenu + kSelection + kSizeTitle + "\n    FC=  7.500" +
                               "\nCutoff freq. too small       7.500000 increase A" + kSizeTitle +
                               "\n    FC=  5.000\n" + blanks(9) +
                               "b(cm): " + "A should be greater than B" + kSizeTitle +
                               "\n    FC=  5.000\n" + blanks(9) + "b(cm): ";
  EXPECT_NE(r.console.find(expected), std::string::npos) << r.console.substr(0, 2500);
  EXPECT_NE(r.analysis_report.find("       a=3.00  b=3.00\r\n"), std::string::npos);
}

// 15 / 1.5 gives exactly the 10 GHz asked for, so only a cut-off above the frequency is refused.
// The 0 is b, and the run still goes on to the command loop.
TEST(StartupRun, CutOffEqualToFrequencyIsAccepted) {
  const RunOutput r = run_with_answers("10\n30\n20\n10\n6\n1.5\n0\nN\n");
  ASSERT_TRUE(r.status.ok()) << r.status.message();
  EXPECT_NE(r.console.find("\n    FC= 10.000\n" + blanks(9) + "b(cm): "), std::string::npos);
  EXPECT_EQ(r.console.find("Cutoff"), std::string::npos);
}

// 15 / 0.015 = 1000.000 needs eight characters where the field has seven, so it is filled with
// asterisks; the wider field of the message still shows the number. The answers 2 and 1 then give
// an accepted size and let the run end normally.
TEST(StartupRun, TinyWidthOverflowsTheCutOffField) {
  const RunOutput r = run_with_answers("10\n30\n20\n10\n6\n0.015\n2\n1\nN\n");
  ASSERT_TRUE(r.status.ok()) << r.status.message();
  EXPECT_NE(r.console.find("\n    FC=*******\nCutoff freq. too small    1000.000000 increase A"),
            std::string::npos);
}

// Whole numbers outside 1 to 6 bring the menu back, after the selection line has been printed for
// them too. Answers that are not whole numbers end the run instead, as in FatalEnds.
TEST(StartupRun, MenuChoiceOutOfRangeAsksAgain) {
  const RunOutput r = run_with_answers("10\n30\n20\n10\n7\n0\n2\nN\n");
  ASSERT_TRUE(r.status.ok()) << r.status.message();
  const std::string thrice =
      kMenu + kSelection + "\n" + kMenu + kSelection + "\n" + kMenu + kSelection;
  EXPECT_NE(r.console.find(thrice), std::string::npos);
}

// After option 3 come an empty line, "x", " N" with a leading blank, and "n". The first three only
// repeat the question and the lower-case n stops, which makes four prompts in a row.
TEST(StartupRun, CommandLoopIgnoresOtherAnswers) {
  const RunOutput r = run_with_answers("10\n30\n20\n10\n3\n\nx\n N\nn\n");
  ASSERT_TRUE(r.status.ok()) << r.status.message();
  EXPECT_EQ(r.console.substr(r.console.size() - (4 * kCommand.size() + kStop.size())),
            kCommand + kCommand + kCommand + kCommand + kStop);
}

// Empty lines are skipped without a new prompt, leading blanks and tabs are passed over, and the
// rest of a line after the number is dropped. Were the 5 of "10,5" kept for the next question, the
// fourth value would be 20; instead 1d1, read as 1 x 10^1, gives the frequency 10.00.
TEST(StartupRun, EmptyLinesAndCommasInNumberAnswers) {
  const RunOutput r = run_with_answers("\n\n  10,5\n30 degrees\n\t20\n1d1\n3\nN\n");
  ASSERT_TRUE(r.status.ok()) << r.status.message();
  EXPECT_NE(r.console.find(kBanner + kQuestions + kMenu), std::string::npos);
  EXPECT_NE(r.design_report.find("Frequency (GHz) :  10.00\r\n"), std::string::npos);
}

struct FatalCase {
  const char* answers;
  const char* message_part;
  bool reports_created;
  // Tells the two kinds of end apart: after an unreadable answer the console stops right at the
  // prompt, after the end of the input a line end follows.
  const char* console_end;
};

TEST(StartupRun, FatalEnds) {
  // The design report exists only once a guide has been chosen, so the cases that end in the
  // dialogue expect none. The menu takes integers only: 3.0 is refused although 3 is an option.
  const FatalCase cases[] = {
      {"10\n30\n20\n10\n2.5\n", "OPTION", false, "OPTION (Integer 1,2,...,6): "},
      {"10\n30\n20\n10\n3.0\n", "OPTION", false, "OPTION (Integer 1,2,...,6): "},
      {"abc\n", "Desired Edge Taper", false, "Desired Edge Taper (+dB): "},
      {"10\n30\nS=20\n", "E-plane angle", false, "E-plane angle for this ET (deg): "},
      // The end of the input at a prompt ends the open line.
      {"10\n30\n", "E-plane angle", false, "E-plane angle for this ET (deg): \n"},
      {"10\n30\n20\n10\n3\n", "More S values", true, "More S values? (Y/N/A-Analysis): \n"},
      {"10\n30\n20\n10\n3\nY\n", "PHASE ERROR", true, "PHASE ERROR IN E PLANE Se: \n"},
  };
  for (const FatalCase& c : cases) {
    const RunOutput r = run_with_answers(c.answers);
    EXPECT_FALSE(r.status.ok()) << c.answers;
    EXPECT_NE(r.status.message().find(c.message_part), std::string::npos) << r.status.message();
    EXPECT_EQ(!r.design_report.empty(), c.reports_created) << c.answers;
    const std::string end = c.console_end;
    // size() is unsigned, so with a shorter console the subtraction below would wrap around.
    ASSERT_GE(r.console.size(), end.size());
    EXPECT_EQ(r.console.substr(r.console.size() - end.size()), end) << c.answers;
    EXPECT_EQ(r.live_scratch_files, 0) << c.answers;
  }
}

// Y asks for a new Se and "zz" is no number, so the run fails after the first series has been
// written.
TEST(StartupRun, ReportsKeepWhatWasWrittenBeforeAFatalEnd) {
  const RunOutput r = run_with_answers("10\n30\n20\n10\n3\nY\nzz\n");
  EXPECT_FALSE(r.status.ok());
  // This also checks that the cut-short report still ends with a complete CR LF line.
  const std::string design = report_lines_lf(r.design_report);
  EXPECT_NE(design.find("Se=  .1000"), std::string::npos);  // the first horn of the series
  EXPECT_EQ(design.find(std::string(30, '*') + "\n\n"), std::string::npos);  // no closing line
}

TEST(StartupRun, ReportThatCannotBeCreatedIsNamed) {
  for (const char* name : {kDesignReportName, kAnalysisReportName}) {
    // A fresh file system for each name, so that only one report fails at a time; the failure has
    // to be set before the run starts.
    MemoryEnv env;
    env.FailCreation(name);
    const RunOutput r = run_with_answers("10\n30\n20\n10\n3\nN\n", env);
    EXPECT_FALSE(r.status.ok());
    EXPECT_NE(r.status.message().find(name), std::string::npos) << r.status.message();
    EXPECT_EQ(r.live_scratch_files, 0);
  }
}

}  // namespace
}  // namespace zolv::testing
