// Whole runs with analyses of designed horns, checked byte for byte against
// the record layouts and the reference model's separate computation (which
// works, like the program, from the values as the horn list keeps them).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "expected_run.h"
#include "run_harness.h"

namespace zolv {
namespace {

namespace ref = reference;

const std::vector<std::string> kEFirst = {"10", "30", "20", "10"};
const std::vector<std::string> kHFirst = {"12", "15", "25", "10"};
const std::vector<std::string> kEqual = {"10", "10", "10", "10"};

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) {
    ++n;
  }
  return n;
}

// Se = 0.5 is past the E-plane limit of the phase centre; Sh has a value.
ref::ExpectedRun found_on_first_try() {
  ref::ExpectedRun run(kEFirst, 3);
  EXPECT_TRUE(run.analyse({"0.5"}));
  run.angles("20", "15");
  run.more_angles("N");
  run.end();
  return run;
}

ref::ExpectedRun not_designed_then_designed() {
  ref::ExpectedRun run(kEFirst, 3);
  EXPECT_TRUE(run.analyse({"0.55", "0.25", "1"}));
  run.angles("10", "-5");
  run.more_angles("n");
  run.end();
  return run;
}

// S = 0.2 of this run found no solution, so it counts as not designed.
ref::ExpectedRun equal_angles_e_plane_first() {
  ref::ExpectedRun run(kEqual, 3);
  EXPECT_TRUE(run.analyse({"0.2", "0.3"}));
  run.angles("12", "8");
  run.more_angles("N");
  run.end();
  return run;
}

// Sh = 0.6 is past the H-plane limit. At 180 and -60 degrees Er has no
// printable value. " N" and an empty line are junk like "x".
ref::ExpectedRun repeat_with_junk_h_plane_first() {
  ref::ExpectedRun run(kHFirst, 3);
  EXPECT_TRUE(run.analyse({"0.6"}));
  run.angles("15", "25");
  run.more_angles("x");
  run.more_angles("");
  run.more_angles("y");
  run.angles("180", "-60");
  run.more_angles(" N");
  run.more_angles("n");
  run.end();
  return run;
}

ref::ExpectedRun between_two_further_designs() {
  ref::ExpectedRun run(kEFirst, 3);
  run.more("0.45");
  EXPECT_TRUE(run.analyse({"0.45"}));
  run.angles("20", "20");
  run.more_angles("N");
  run.more("0.35");
  EXPECT_TRUE(run.analyse({"0.35"}));
  run.angles("5", "5");
  run.more_angles("N");
  EXPECT_TRUE(run.analyse({"0.45"}));
  run.angles("0", "0");
  run.more_angles("N");
  run.end();
  return run;
}

// S = 0.001 gives slant lengths too wide for the design block; the horn list
// keeps their values, so the horn can still be analysed.
ref::ExpectedRun slant_length_too_wide_for_the_block() {
  ref::ExpectedRun run(kEFirst, 3);
  run.more("0.001");
  EXPECT_TRUE(run.analyse({"0.001"}));
  run.angles("3", "3");
  run.more_angles("N");
  run.end();
  return run;
}

// Every design of this run fails, so no S could ever be found: one answer,
// then back to the command loop.
ref::ExpectedRun empty_horn_list() {
  ref::ExpectedRun run({"30", "30", "30", "10"}, 6, "20", "20");
  EXPECT_EQ(run.blocks(), 0);
  EXPECT_FALSE(run.analyse({"0.5"}));
  run.end();
  return run;
}

struct AnalysisRunCase {
  const char* name;
  ref::ExpectedRun (*script)();
};

// Parameters show by name in test output.
void PrintTo(const AnalysisRunCase& c, std::ostream* os) { *os << c.name; }

class AnalysisRunTest : public ::testing::TestWithParam<AnalysisRunCase> {};

TEST_P(AnalysisRunTest, DialogueAndReportAsLaidOut) {
  ref::expect_program_matches(GetParam().script());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnalysisRunTest,
    ::testing::Values(AnalysisRunCase{"FoundOnFirstTry", found_on_first_try},
                      AnalysisRunCase{"NotDesignedThenDesigned", not_designed_then_designed},
                      AnalysisRunCase{"EqualAnglesEPlaneFirst", equal_angles_e_plane_first},
                      AnalysisRunCase{"RepeatWithJunkHPlaneFirst", repeat_with_junk_h_plane_first},
                      AnalysisRunCase{"BetweenTwoFurtherDesigns", between_two_further_designs},
                      AnalysisRunCase{"SlantLengthTooWide", slant_length_too_wide_for_the_block},
                      AnalysisRunCase{"EmptyHornList", empty_horn_list}),
    [](const auto& info) { return info.param.name; });

TEST(AnalysisRunTest, EachFailedAttemptLeavesItsLinesInTheReport) {
  const testing::RunOutput out = testing::run_with_answers(not_designed_then_designed().answers());
  EXPECT_EQ(count(out.analysis_report, "PLEASE FIND HORN DIMENSIONS IN FILE: SYNTZLV.RES\r\n"), 3);
  EXPECT_EQ(count(out.analysis_report, "PHASE ERROR IN E PLANE Se: "), 3);
  EXPECT_EQ(count(out.analysis_report, "\r\n!! THE USED S VALUE HAS NOT BEEN DESIGNED !!\r\n"), 2);
  EXPECT_EQ(count(out.console, "\n!! THE USED S VALUE HAS NOT BEEN DESIGNED !!\n"), 2);
  EXPECT_EQ(count(out.console, "ONLY PREVIOUSLY DESIGNED HORNS CAN BE ANALIZED"), 3);
}

TEST(AnalysisRunTest, EmptyHornListAnswersOnceAndReturnsToTheCommandLoop) {
  const testing::RunOutput out = testing::run_with_answers(empty_horn_list().answers());
  EXPECT_EQ(count(out.console, "!! THE USED S VALUE HAS NOT BEEN DESIGNED !!"), 1);
  EXPECT_EQ(count(out.analysis_report, "!! THE USED S VALUE HAS NOT BEEN DESIGNED !!"), 1);
  EXPECT_EQ(count(out.console, "More S values? (Y/N/A-Analysis): "), 2);
}

}  // namespace
}  // namespace zolv
