// `zolv band` from the command line: at the design frequency it gives the
// numbers of `zolv design` and `zolv pattern` for the same horn; its band is
// read and refused in the program's words; a gain design has no taper to meet
// and is swept all the same.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_harness.h"
#include "wr90_run.h"

namespace zolv {
namespace {

using Json = nlohmann::json;
using testing::CommandRun;
using testing::run;

// The band, design and pattern runs compared below, the table test and the refused bands all start
// from these same options, so a difference between two runs comes from the command or from the
// option a test adds.
const std::vector<std::string> kHorn = wr90_options({"--s", "0.5"});

// Runs a command that is expected to succeed. A non-zero status is recorded with the program's
// error text but does not stop here; output that is not JSON then makes the parser throw, which
// ends the test.
Json json_of(const std::vector<std::string>& args) {
  const CommandRun r = run(args);
  EXPECT_EQ(r.status, 0) << r.err;
  return Json::parse(r.out);
}

// Finds the level by exact comparison of the angle, so it serves whole degrees that the pattern
// lists, such as 30 and 20, and not computed angles. An angle that is absent fails the test, and
// the 0 returned only lets the caller finish.
double level_at(const Json& plane, double deg) {
  const Json& d = plane["degrees"];
  for (std::size_t i = 0; i < d.size(); ++i) {
    if (d[i].get<double>() == deg) return plane["level_db"][i].get<double>();
  }
  ADD_FAILURE() << "no level at " << deg;
  return 0;
}

TEST(BandCommand, AtTheDesignFrequencyTheNumbersOfDesignAndPattern) {
  const Json band = json_of(with(with({"band"}, kHorn), {"--band", "8,12", "--format", "json"}));
  const Json design = json_of(with(with({"design"}, kHorn), {"--format", "json"}))["designs"][0];
  const Json pattern = json_of(with(with({"pattern"}, kHorn), {"--format", "json"}));
  // With no N given, 8 to 12 GHz comes as nine points 0.5 GHz apart, so index 4 is 8 + 4 * 0.5 =
  // 10 GHz, the design frequency. Both asserts stop the test before a wrong point is compared.
  ASSERT_EQ(band["points"].size(), 9u);
  const Json& at = band["points"][4];
  ASSERT_EQ(at["freq_ghz"], 10);
  for (const char* p : {"h", "e"}) {
    SCOPED_TRACE(p);
    // These compare with no tolerance: the commands must print the very same number for one horn.
    EXPECT_EQ(at["s"][p], design[p]["s"]);
    EXPECT_EQ(at["phase_centre_cm"][p], design[p]["phase_centre_cm"]);
    EXPECT_EQ(at["level_db"][p], design["achieved_taper_db"][p]);
  }
  EXPECT_EQ(at["gain_dbi"], design["gain_dbi"]);
  EXPECT_EQ(at["flags"], design["flags"]);
  EXPECT_EQ(at["level_db"]["h"].get<double>(), level_at(pattern["h"], 30));
  EXPECT_EQ(at["level_db"]["e"].get<double>(), level_at(pattern["e"], 20));
  EXPECT_EQ(band["horn"]["aperture_e_cm"], design["e"]["aperture_cm"]);
}

// Five points from 6 to 14 GHz lie 2 GHz apart, so one sweep has a point below cut-off (6), the
// design frequency (10) and a point with a second mode (14). The status stays 0, as points outside
// the guide's range are marked and warned about on stderr, not refused.
TEST(BandCommand, TheTableMarksTheDesignAndTheGuidesLimits) {
  // WR90 carries TE10 alone from 6.557 to 13.114 GHz.
  const CommandRun r = run(with(with({"band"}, kHorn), {"--band", "6,14,5"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("  10.000  "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("design"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("below cut-off"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("overmoded"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("at 6 GHz: the guide is below its cut-off 6.557 GHz"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("at 14 GHz: the guide carries a second mode from 13.114 GHz"),
            std::string::npos)
      << r.err;
}

TEST(BandCommand, AGainDesignIsSweptAtItsTenDecibelAngles) {
  const Json band = json_of({"band", "--gain", "20", "--freq", "10", "--guide", "WR90", "--format",
                             "json", "--band", "9,11,3"});
  EXPECT_EQ(band["taper_db"], 10);
  for (const Json& p : band["points"]) {
    // No taper angles were asked for, so there is no level to report at them; the angles where the
    // pattern is 10 dB down are reported instead, at each of the three points.
    EXPECT_TRUE(p["level_db"]["h"].is_null());
    EXPECT_GT(p["taper_angle_deg"]["h"].get<double>(), 5);
    EXPECT_GT(p["taper_angle_deg"]["e"].get<double>(), 5);
  }
}

TEST(BandCommand, BadBandsAreUsageErrors) {
  const struct {
    const char* band;
    const char* message_part;
  } cases[] = {
      {"8", "--band 8: give F1,F2 or F1,F2,N"},
      {"12,8", "--band 12,8: give F1,F2"},
      {"8,12,0", "--band 8,12,0: give F1,F2"},
      {"8,12,2.5", "--band 8,12,2.5: give F1,F2"},
      {"8,12,1",
       "--band 8,12,1: give F1,F2 or F1,F2,N (GHz, F2 not below F1, N points from 2 "
       "to 1001, or 1 when F1 is F2)"},
      {"8,12,", "--band 8,12,: give F1,F2"},
      {",12", "--band ,12: give F1,F2"},
      {"8e9,12e9", "the frequencies are in GHz"},
      {"8,x", "--band"},
  };
  // Each case must fail with status 2 and leave stdout empty, so a script never takes part of a
  // sweep for a result.
  for (const auto& c : cases) {
    const CommandRun r = run(with(with({"band"}, kHorn), {"--band", c.band}));
    EXPECT_EQ(r.status, 2) << c.band;
    EXPECT_NE(r.err.find(c.message_part), std::string::npos) << c.band << ": " << r.err;
    EXPECT_TRUE(r.out.empty()) << c.band;
  }
}

// The shared reading of numbers: a value that is no number says why, and a
// negative one is a value, not an option.
TEST(BandCommand, ANumberOptionSaysWhyItsValueIsNoNumber) {
  // 1e308 is finite as a double but above the largest float, hence its own message. The messages
  // are compared whole, so nothing else may reach stderr.
  const struct {
    const char* value;
    const char* message;
  } cases[] = {
      {"-inf", "zolv: --freq -inf: give a finite number\n"},
      {"1e308", "zolv: --freq 1e308: too large a number (at most 3.4028235e+38 in size)\n"},
      {"ten", "zolv: --freq ten: not a number\n"},
  };
  for (const auto& c : cases) {
    const CommandRun r = run({"band", "--taper", "10", "--h-angle", "30", "--e-angle", "20",
                              "--guide", "WR90", "--s", "0.5", "--freq", c.value});
    EXPECT_EQ(r.status, 2) << c.value;
    EXPECT_EQ(r.err, c.message);
  }
}

}  // namespace
}  // namespace zolv
