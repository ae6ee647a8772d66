/*
 * Pins down the argument order and file names of a case, and which line of a log is reported. The
 * checks work on strings alone: "out" need not exist, and the logs are literals run through
 * last_line and failure_line.
 */
#include "sweep/sweep_plan.h"

#include <gtest/gtest.h>

#include "sweep/sweep_outcome.h"

namespace zolv {
namespace {

TEST(SweepPlan, ACaseRunsWithTheSharedArgumentsFirstAndAsJson) {
  SweepPlan plan;
  plan.shared_args = {"--freq", "10"};
  plan.cases = {{"a", {"--s", "0.2"}}, {"b", {}}};
  EXPECT_EQ(verify_arguments(plan, 0),
            (std::vector<std::string>{"--freq", "10", "--s", "0.2", "--format", "json"}));
  // A case without arguments of its own still gets the shared ones and the format.
  EXPECT_EQ(verify_arguments(plan, 1),
            (std::vector<std::string>{"--freq", "10", "--format", "json"}));
  EXPECT_EQ(result_path("out", plan.cases[1]), "out/b.json");
  EXPECT_EQ(log_path("out", plan.cases[1]), "out/b.log");
  EXPECT_EQ(failed_path("out", plan.cases[1]), "out/b.failed");
}

TEST(SweepPlan, LastLineOfALogSkipsBlankEnds) {
  // The rows cover no text, newlines only, a missing final newline, a last line of blanks, and
  // "\r\n" ends, whose '\r' must not reach the result.
  const struct {
    const char* text;
    const char* line;
  } cases[] = {
      {"", ""},
      {"\n\n", ""},
      {"one", "one"},
      {"one\ntwo\n", "two"},
      {"one\ntwo\n  \n\n", "two"},
      {"zolv: verify: 1 M cells\r\nzolv: openEMS failed\r\n", "zolv: openEMS failed"},
  };
  for (const auto& c : cases) EXPECT_EQ(last_line(c.text), c.line) << c.text;
}

// Why a run failed is its error, which comes last of the lines the program
// began with "zolv: "; a usage error's hint after it is not the reason.
TEST(SweepPlan, TheFailureLineOfALogIsItsLastError) {
  // The last two rows show both sides of the rule: without a "zolv: " line the last line is taken,
  // but where there is one it wins even over a later "killed".
  const struct {
    const char* text;
    const char* line;
  } cases[] = {
      {"", ""},
      {"zolv: unexpected argument x\nRun zolv --help or zolv COMMAND --help.\n",
       "zolv: unexpected argument x"},
      {"zolv: verify: model\nzolv: openEMS failed\r\n\n", "zolv: openEMS failed"},
      {"Segmentation fault\n", "Segmentation fault"},
      {"zolv: verify: engine\nkilled\n", "zolv: verify: engine"},
  };
  for (const auto& c : cases) EXPECT_EQ(failure_line(c.text), c.line) << c.text;
}

}  // namespace
}  // namespace zolv
