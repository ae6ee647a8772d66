// Whole runs compared byte for byte with transcripts kept in tests/golden:
// for each scenario its answers, the console and both reports. Each
// transcript was checked line by line against the record layouts when it
// was written; a change to any of them must be checked the same way.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "run_harness.h"

namespace zolv::testing {
namespace {

std::string golden(const std::string& name, const char* suffix) {
  const std::string path = std::string(ZOLV_GOLDEN_DIR) + "/" + name + suffix;
  std::ifstream f(path, std::ios::binary);
  EXPECT_TRUE(f.good()) << "cannot read " << path;
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

struct Scenario {
  const char* name;
  const char* covers;
};

// Parameters show by name in test output.
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

constexpr Scenario kScenarios[] = {
    {"h_first",
     "H plane first; junk at the command question; a further S; analyses with Sh past the "
     "phase-centre limit, junk at the repeat question, angles of 180, -60, 0 and -10 degrees"},
    {"e_first",
     "E plane first; further S inside and outside 0.1 to 1.0, S = 0.001 (slant lengths too wide "
     "for the block) and S = 0 (no solution); analyses between further designs; u above 3.8"},
    {"typed_guide",
     "typed waveguide below cut-off, then higher than wide, then accepted; a further S of 0.33333 "
     "analysed as 0.3333 after 0.33333 is not found"},
    {"equal_angles",
     "equal modified angles (E first); a series design without solution; the analysis asked for "
     "that S, then an undesigned one, then a designed one"},
    {"no_solution",
     "every design without solution; an analysis with an empty horn list goes back to the command "
     "loop after one answer"},
    {"narrow_guide", "the 20 GHz standard guide at 20 GHz, H plane first"},
};

class GoldenRunTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(GoldenRunTest, ConsoleAndBothReportsByteForByte) {
  const std::string name = GetParam().name;
  const RunOutput out = run_with_answers(golden(name, ".answers"));
  ASSERT_TRUE(out.status.ok()) << out.status.message();
  EXPECT_EQ(out.console, golden(name, ".console"));
  EXPECT_EQ(out.design_report, golden(name, ".SYNTZLV.TXT"));
  EXPECT_EQ(out.analysis_report, golden(name, ".ANALZLV.TXT"));
  EXPECT_EQ(out.live_scratch_files, 0);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, GoldenRunTest, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zolv::testing
