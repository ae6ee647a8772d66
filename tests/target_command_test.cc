// Designing to the target from the command line: --exact meets the taper at
// both design angles, --pick names one design, --gain designs the optimum-gain
// horn that the other commands then take, --beamwidth is the exact taper
// design at the half-widths.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_command.h"
#include "command_harness.h"
#include "memory_env.h"

namespace zolv {
namespace {

using Json = nlohmann::json;

using testing::CommandRun;
using testing::run;

// Takes `args` by value, so a shared constant such as kDish is copied and never changed. `more`
// goes on the end, which keeps the command word first when calls nest: with(with({"design"},
// kDish), {"--exact"}) is design, the dish options, then --exact.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Names no --s, so the design runs below get the command's own series of S rather than a chosen
// few.
const std::vector<std::string> kDish = {"--taper", "10",     "--h-angle", "64",      "--e-angle",
                                        "64",      "--freq", "4",         "--guide", "WR229"};
// The two angles differ, so planes that were swapped would show. Leave --s out of this list: the
// PatternWithoutS case depends on its absence, and the tests that need an S add their own.
const std::vector<std::string> kWr90 = {"--taper", "10",     "--h-angle", "30",      "--e-angle",
                                        "20",      "--freq", "10",        "--guide", "WR90"};

// The edge taper in dB of one plane, "e" or "h", at the first direction asked for. The run must
// have been given --at: on a const Json, operator[] with a key that is not there is undefined
// behaviour, not an error to catch.
double level(const Json& design, const char* plane) {
  return design["at"][0][plane]["edge_taper_db"].get<double>();
}

// The edge of an f/D 0.4 dish, 64 degrees: every solved design is at -10 dB
// there in both planes by the analysis of --at; the modified angles miss it
// by more than a decibel.
TEST(TargetCommand, ExactMeetsTheTaperAtBothDesignAngles) {
  const CommandRun exact =
      run(with(with({"design"}, kDish), {"--exact", "--at", "64,64", "--format", "json"}));
  ASSERT_EQ(exact.status, 0) << exact.err;
  const Json doc = Json::parse(exact.out);
  EXPECT_EQ(doc["used"]["plan"], "exact");
  // Counts the designs that were really checked, since unsolved ones are skipped and need only
  // give their reason.
  int solved = 0;
  for (const Json& d : doc["designs"]) {
    if (!d["solved"].get<bool>()) {
      EXPECT_TRUE(d.contains("unsolved_reason")) << d;
      continue;
    }
    ++solved;
    EXPECT_NEAR(level(d, "e"), -10, 0.05) << d["s"];
    EXPECT_NEAR(level(d, "h"), -10, 0.05) << d["s"];
  }
  // Without this floor, a run that solved nothing would pass the loop above untested.
  EXPECT_GE(solved, 9);

  const CommandRun modified =
      run(with(with({"design"}, kDish), {"--at", "64,64", "--format", "json"}));
  ASSERT_EQ(modified.status, 0) << modified.err;
  const Json plain = Json::parse(modified.out);
  EXPECT_EQ(plain["used"]["plan"], "modified_angle");
  // The largest distance from -10 dB in the H plane: a level of -11.5 counts as 1.5. It starts at
  // 0, so a run with no solved design fails the check below.
  double worst = 0;
  for (const Json& d : plain["designs"]) {
    if (d["solved"].get<bool>()) worst = std::max(worst, std::fabs(level(d, "h") + 10));
  }
  EXPECT_GT(worst, 1.0);
}

// 10 dB at H 30, E 20 degrees, WR90: S 0.2 and 0.3 qualify, S 0.7 meets the
// taper but its E-plane peak is off the axis.
TEST(TargetCommand, PickNamesAndMarksTheChosenDesign) {
  // Has no --format, so the same line serves as it stands for the table and, with a format added,
  // for JSON and CSV.
  const std::vector<std::string> args =
      with(with({"design"}, kWr90), {"--exact", "--s", "0.2,0.3,0.7", "--pick", "gain"});
  const CommandRun json = run(with(args, {"--format", "json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  const Json doc = Json::parse(json.out);
  EXPECT_EQ(doc["pick"], "gain");
  // An index from 0 into "designs", which here follow the order of --s: 1 is S 0.3. As S 0.2
  // qualifies too, picking merely the first that qualifies would give 0.
  EXPECT_EQ(doc["chosen"], 1);
  std::vector<bool> qualifies;
  for (const Json& d : doc["designs"]) qualifies.push_back(d["qualifies"].get<bool>());
  EXPECT_EQ(qualifies, (std::vector<bool>{true, true, false}));

  const CommandRun table = run(args);
  ASSERT_EQ(table.status, 0) << table.err;
  const std::size_t marked = table.out.find("<- chosen");
  ASSERT_NE(marked, std::string::npos) << table.out;
  // From the mark back to the start of its row: one past the line end before it. The row then
  // opens with S in eight characters, two spaces and 0.3000.
  const std::size_t line = table.out.rfind('\n', marked) + 1;
  EXPECT_EQ(table.out.substr(line, 8), "  0.3000") << table.out;
  EXPECT_NE(table.out.find("--pick gain: S=0.3, of 2 designs that qualify"), std::string::npos)
      << table.out;

  const CommandRun csv = run(with(args, {"--format", "csv"}));
  std::istringstream lines(csv.out);
  std::string header, row;
  std::getline(lines, header);
  EXPECT_EQ(header.substr(header.size() - 7), ",chosen");
  // Each row from its last comma on, comma included, so this works only while "chosen" stays the
  // last column, as the header check requires.
  std::vector<std::string> ends;
  while (std::getline(lines, row)) ends.push_back(row.substr(row.rfind(',')));
  EXPECT_EQ(ends, (std::vector<std::string>{",false", ",true", ",false"}));
}

// Finding nothing to pick is no failure: the status is 0 and "chosen" is null. The notice goes to
// standard error, which leaves standard output as JSON that parses.
TEST(TargetCommand, PickWithoutAQualifyingDesignSaysSo) {
  const CommandRun r =
      run(with(with({"design"}, kDish), {"--pick", "shortest", "--format", "json"}));
  ASSERT_EQ(r.status, 0) << r.err;
  const Json doc = Json::parse(r.out);
  EXPECT_TRUE(doc["chosen"].is_null());
  EXPECT_NE(r.err.find("--pick shortest: no design"), std::string::npos) << r.err;
}

// The textbook X-band horn of 22.6 dB at 11 GHz, against
// tests/reference/optimum_gain.py.
TEST(TargetCommand, GainDesignsTheOptimumHorn) {
  const CommandRun r =
      run({"design", "--gain", "22.6", "--freq", "11", "--guide", "WR90", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const Json doc = Json::parse(r.out);
  EXPECT_EQ(doc["used"]["plan"], "optimum_gain");
  const Json& g = doc["optimum_gain"];
  const struct {
    const char* key;
    double script;
  } figures[] = {{"chi", 11.11571},       {"rho_e_cm", 30.31557}, {"rho_h_cm", 32.75306},
                 {"a_cm", 16.37008},      {"b_cm", 12.85915},     {"axial_e_cm", 27.28516},
                 {"axial_h_cm", 27.28516}};
  // The tolerance is relative, one part in a thousand: a_cm may be off by about 0.016 cm.
  for (const auto& f : figures)
    EXPECT_NEAR(g[f.key].get<double>(), f.script, 1e-3 * f.script) << f.key;
  ASSERT_EQ(doc["designs"].size(), 1u);
  const Json& d = doc["designs"][0];
  EXPECT_TRUE(d["solved"].get<bool>());
  EXPECT_NEAR(d["h"]["aperture_cm"].get<double>(), 16.37008, 1e-3 * 16.37008);
  EXPECT_NEAR(d["e"]["aperture_cm"].get<double>(), 12.85915, 1e-3 * 12.85915);
  EXPECT_NEAR(d["axial_length_cm"].get<double>(), 27.28516, 1e-3 * 27.28516);
  EXPECT_TRUE(d["spillover_dbi"].is_null());
  // The gain from the tables need only come within 0.5 dB of the 22.6 asked for, but the two
  // places that report it must agree exactly.
  EXPECT_NEAR(g["table_gain_dbi"].get<double>(), 22.6, 0.5);
  EXPECT_EQ(g["table_gain_dbi"], d["gain_dbi"]);
}

TEST(TargetCommand, OtherCommandsTakeTheGainHorn) {
  const std::vector<std::string> gain = {"--gain", "20", "--freq", "10", "--guide", "WR90"};
  const CommandRun pattern = run(with({"pattern"}, with(gain, {"--format", "json"})));
  ASSERT_EQ(pattern.status, 0) << pattern.err;
  const Json doc = Json::parse(pattern.out);
  EXPECT_EQ(doc["inputs"]["gain_dbi"], 20.0);
  EXPECT_FALSE(doc["inputs"].contains("taper_db"));
  EXPECT_NEAR(doc["h"]["aperture_cm"].get<double>(), 13.42628, 1e-3 * 13.42628);
  EXPECT_NEAR(doc["e"]["aperture_cm"].get<double>(), 10.4254, 1e-3 * 10.4254);
  for (const char* command : {"drawing", "model"}) {
    // Not const, because operator[] on the files needs a changeable map; a file that was not
    // written then reads as empty and fails the search.
    CommandRun r = run(with({command}, with(gain, {"-o", "out"})));
    EXPECT_EQ(r.status, 0) << command << ": " << r.err;
    EXPECT_NE(r.files["out"].find("optimum-gain horn for 20 dBi"), std::string::npos) << command;
  }
}

// A beamwidth is the taper design at half of each width, solved exactly.
TEST(TargetCommand, BeamwidthIsTheExactDesignAtTheHalfWidths) {
  const std::vector<std::string> tail = {"--freq", "10", "--guide", "WR90", "--format", "json"};
  // Widths are given E plane first, so 40,60 becomes --e-angle 20 and --h-angle 30.
  const struct {
    std::vector<std::string> widths, taper;
  } cases[] = {{{"--beamwidth", "40,60"}, {"--taper", "3"}},
               {{"--beamwidth-10", "40,60"}, {"--taper", "10"}}};
  for (const auto& c : cases) {
    const CommandRun widths = run(with(with({"design"}, c.widths), tail));
    const CommandRun taper = run(with(
        with(with({"design"}, c.taper), {"--e-angle", "20", "--h-angle", "30", "--exact"}), tail));
    ASSERT_EQ(widths.status, 0) << widths.err;
    // Compares the whole text, so any trace of which option was typed would fail here, not just a
    // different horn.
    EXPECT_EQ(widths.out, taper.out) << c.widths[0];
  }
}

TEST(TargetCommand, PatternOfAnExactDesignIsAtTheTaper) {
  // A step of 5 degrees puts rows exactly on 20 and 30, the two design angles.
  const CommandRun r =
      run(with(with({"pattern"}, kWr90), {"--exact", "--s", "0.2", "--step", "5"}));
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::string line;
  std::map<std::string, std::pair<double, double>> at;  // degrees: H, E
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    // A row is angle, H, E. In "30,-10.0,-14.2" the commas are at a = 2 and b = 8, so H is the
    // five characters from 3 and E is what follows 8.
    const std::size_t a = line.find(','), b = line.find(',', a + 1);
    at[line.substr(0, a)] = {std::stod(line.substr(a + 1, b - a - 1)),
                             std::stod(line.substr(b + 1))};
  }
  // Rows are looked up by the angle as printed. An angle missing from the output would read as 0
  // dB and fail.
  EXPECT_NEAR(at["30"].first, -10, 0.05);
  EXPECT_NEAR(at["20"].second, -10, 0.05);
}

// `name` becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores; `says` is a piece of the expected error, not the whole.
struct Refused {
  const char* name;
  std::vector<std::string> args;
  const char* says;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Refused;
// without it a failure would print the parameter as raw bytes.
void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class TargetUsage : public ::testing::TestWithParam<Refused> {};

// Status 2 sets a usage error apart from a run that failed, and the empty output shows that
// nothing was printed before the refusal.
TEST_P(TargetUsage, IsAUsageErrorThatNamesTheOption) {
  const CommandRun r = run(GetParam().args);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
  EXPECT_TRUE(r.out.empty());
}

const std::vector<std::string> kGain = {"--gain", "20", "--freq", "10", "--guide", "WR90"};

// Each case breaks one rule in an otherwise complete line, so that the refusal can only be the one
// named. BeamwidthTooWide gives 180 itself, as the limit is excluded.
INSTANTIATE_TEST_SUITE_P(
    Cases, TargetUsage,
    ::testing::Values(
        Refused{"GainWithTaper", with({"design", "--taper", "10"}, kGain), "--gain excludes"},
        Refused{"GainWithS", with({"design", "--s", "0.3"}, kGain), "--s excludes --gain"},
        // Only `design` solves a gain exactly (analysis/exact_gain.h).
        Refused{"GainWithExact", with({"pattern", "--exact"}, kGain), "--exact excludes --gain"},
        Refused{"GainWithPick", with({"design", "--pick", "gain"}, kGain), "--pick excludes"},
        Refused{"GainOutOfRange",
                {"design", "--gain", "0", "--freq", "10", "--guide", "WR90"},
                "--gain 0"},
        Refused{"PatternGainWithS", with({"pattern", "--s", "0.3"}, kGain), "--s excludes"},
        Refused{"PatternWithoutS", with({"pattern"}, kWr90), "missing --s"},
        Refused{
            "BeamwidthWithTaper",
            {"design", "--beamwidth", "40,60", "--taper", "3", "--freq", "10", "--guide", "WR90"},
            "--beamwidth excludes"},
        Refused{"BeamwidthBoth",
                {"design", "--beamwidth", "40,60", "--beamwidth-10", "40,60", "--freq", "10",
                 "--guide", "WR90"},
                "exclude each other"},
        Refused{"BeamwidthOneWidth",
                {"design", "--beamwidth", "40", "--freq", "10", "--guide", "WR90"},
                "--beamwidth 40: give the full"},
        Refused{"BeamwidthTooWide",
                {"design", "--beamwidth", "40,180", "--freq", "10", "--guide", "WR90"},
                "below 180"},
        Refused{"PickUnknown", with(with({"design"}, kWr90), {"--pick", "longest"}), "--pick"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zolv
