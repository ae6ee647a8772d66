#include "report/sweep_files.h"

#include <gtest/gtest.h>

#include <cmath>

#include "memory_env.h"
#include "sweep/case_files.h"

namespace zolv {
namespace {

// A result of zolv verify, cut to what the collect step reads, as a sweep
// stores it for a case of no arguments of its own.
std::string result_text(const char* h_sim, const char* seconds) {
  // h_sim and seconds go in as raw JSON, so a caller may pass "null" or "1e300" as well as a plain
  // number.
  return std::string(R"({"sweep_arguments": ["--format", "json"], "model": {"total_seconds": )") +
         seconds +
         R"(}, "h_plane": {"design_angle_deg": 30, "predicted_level_db": -10,
         "simulated_level_db": )" +
         h_sim + R"(}, "e_plane": {"design_angle_deg": 20, "predicted_level_db": -10,
         "simulated_level_db": -9.61}, "directivity_dbi": 15.2, "predicted_gain_db": 15.05,
         "s11_db": -31.4})";
}

// A folder with a result, a failed run, a result beside an old failure mark,
// an unreadable result and a case not run: each case as it stands, in the
// plan's order, in every layout.
TEST(SweepFiles, CollectMergesWhatTheFolderHolds) {
  MemoryEnv env;
  ASSERT_TRUE(env.MakeFolder("out").ok());
  SweepPlan plan;
  for (const char* name : {"good", "broken", "retried", "garbled", "waiting"}) {
    // No arguments in the plan, yet the results record --format json: the collect step has to
    // count those two among a case's arguments for the results to be accepted.
    plan.cases.push_back({name, {}});
  }
  ASSERT_TRUE(write_file(env, "out/good.json", result_text("-10.37", "12.7")).ok());
  // The failure's text is expected to join the mark's line with the log's last line that is not
  // blank: "exit status 1: zolv: openEMS failed".
  ASSERT_TRUE(
      write_file(env, "out/broken.log", "zolv: verify: ...\nzolv: openEMS failed\n\n").ok());
  ASSERT_TRUE(write_file(env, "out/broken.failed", "exit status 1\n").ok());
  ASSERT_TRUE(write_file(env, "out/retried.json", result_text("null", "3")).ok());
  // The old mark must not count: the result beside it makes the case done.
  ASSERT_TRUE(write_file(env, "out/retried.failed", "exit status 1\n").ok());
  // Valid JSON with an empty plane, so the read fails at its first figure,
  // h_plane.design_angle_deg.
  ASSERT_TRUE(write_file(env, "out/garbled.json", R"({"h_plane": {}})").ok());
  const SweepOutcome o = collect_outcome(env, plan, "out", read_case_figures);
  ASSERT_EQ(o.cases.size(), 5u);
  // Done are "good" and "retried", failed "broken" and "garbled".
  EXPECT_EQ(o.count(CaseState::kDone), 2u);
  EXPECT_EQ(o.count(CaseState::kFailed), 2u);
  EXPECT_EQ(o.count(CaseState::kMissing), 1u);
  // The f suffix matters: the figures are floats, and -10.37 as a double would not compare equal.
  EXPECT_EQ(o.cases[0].figures.h_simulated_db, -10.37f);
  EXPECT_EQ(o.cases[0].figures.run_seconds, 12.7f);
  EXPECT_EQ(o.cases[1].failure, "exit status 1: zolv: openEMS failed");
  // A null simulated level is no failure; it reads as NaN, which EXPECT_EQ could never match.
  EXPECT_TRUE(std::isnan(o.cases[2].figures.h_simulated_db));
  EXPECT_EQ(o.cases[3].failure,
            "out/garbled.json: no \"h_plane.design_angle_deg\" (not a result of zolv verify)");

  // The 12.7 s of "good" round to 13 here, and the NaN of "retried" becomes "-".
  EXPECT_EQ(sweep_table(o),
            "case                   H deg  pred dB   sim dB   E deg  pred dB   sim dB   D dBi  "
            "gain dB  S11 dB   run s\n"
            "good                    30.0   -10.00   -10.37    20.0   -10.00    -9.61   15.20  "
            "  15.05   -31.4      13\n"
            "retried                 30.0   -10.00        -    20.0   -10.00    -9.61   15.20  "
            "  15.05   -31.4       3\n"
            "2 of 5 cases done\n"
            "failed: broken: exit status 1: zolv: openEMS failed\n"
            "failed: garbled: out/garbled.json: no \"h_plane.design_angle_deg\" (not a result "
            "of zolv verify)\n"
            "missing: waiting\n");
  // The same outcome with the figures unrounded, 12.7 among them; the NaN leaves its cell empty,
  // and the quotes in the reason of "garbled" are doubled.
  EXPECT_EQ(sweep_csv(o),
            "case,state,h_design_deg,h_predicted_db,h_simulated_db,e_design_deg,e_predicted_db,"
            "e_simulated_db,directivity_dbi,predicted_gain_db,s11_db,run_seconds,failure\n"
            "\"good\",done,30,-10,-10.37,20,-10,-9.61,15.2,15.05,-31.4,12.7,\n"
            "\"broken\",failed,,,,,,,,,,,\"exit status 1: zolv: openEMS failed\"\n"
            "\"retried\",done,30,-10,,20,-10,-9.61,15.2,15.05,-31.4,3,\n"
            "\"garbled\",failed,,,,,,,,,,,\"out/garbled.json: no \"\"h_plane.design_angle_deg\"\" "
            "(not a result of zolv verify)\"\n"
            "\"waiting\",missing,,,,,,,,,,,\n");
  const std::string json = sweep_json(o);
  EXPECT_NE(json.find("\"simulated_level_db\": -10.37"), std::string::npos) << json;
  // The level without a value keeps its key in the JSON.
  EXPECT_NE(json.find("\"simulated_level_db\": null"), std::string::npos) << json;
  EXPECT_NE(json.find("\"missing\": [\n    \"waiting\"\n  ]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"why\": \"exit status 1: zolv: openEMS failed\""), std::string::npos)
      << json;
}

// A result is the case's only while the plan gives the case the arguments it
// was run with; one of other arguments, or of none recorded, is a failure that
// says so, and a number beyond a float is an error naming its field.
TEST(SweepFiles, AResultOfOtherArgumentsIsNotTheCases) {
  const std::vector<std::string> args = {"--s", "0.5", "--format", "json"};
  std::string stamped;
  ASSERT_TRUE(stamp_case_result("out/a.json", "{\"s11_db\": -30}", args, &stamped).ok());
  EXPECT_NE(stamped.find("\"sweep_arguments\": [\n    \"--s\",\n    \"0.5\","), std::string::npos)
      << stamped;
  // A list is valid JSON but cannot take a key, and an empty text is no JSON at all; both are
  // refused.
  EXPECT_FALSE(stamp_case_result("out/a.json", "[1]", args, &stamped).ok());
  EXPECT_FALSE(stamp_case_result("out/a.json", "", args, &stamped).ok());

  const std::string result = result_text("-10", "3");
  const std::vector<std::string> own = {"--format", "json"};
  CaseFigures f;
  // The same result under its own arguments reads well, so the failures below come from what each
  // case changes.
  const Status read = read_case_figures("out/a.json", result, own, &f);
  EXPECT_TRUE(read.ok()) << read.message();
  EXPECT_EQ(f.h_simulated_db, -10.0f);
  // In order: arguments that differ in the plan; the record cut away, as the text starts again at
  // "model"; a number the parser itself rejects, so no figure is read; and 1e300, which fits a
  // double but not a float, whose largest is about 3.4e38.
  const struct {
    std::string text;
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {result,
       {"--s", "0.7", "--format", "json"},
       "out/a.json is not the result of the case's arguments in the plan; --run runs it again"},
      {"{" + result.substr(result.find("\"model\"")), own,
       "out/a.json is not the result of the case's arguments"},
      {R"({"sweep_arguments": ["--format", "json"], "s11_db": 1e400})", own,
       "out/a.json: \"s11_db\": number overflow parsing '1e400'"},
      {result_text("-10", "1e300"), own,
       "out/a.json: \"model.total_seconds\" 1e+300 is beyond the range of a float"},
  };
  for (const auto& c : cases) {
    // f is shared by the cases since nothing but the Status is looked at.
    const Status s = read_case_figures("out/a.json", c.text, c.args, &f);
    EXPECT_FALSE(s.ok()) << c.text;
    EXPECT_EQ(s.message().rfind(c.says, 0), 0u) << s.message();
  }
}

}  // namespace
}  // namespace zolv
