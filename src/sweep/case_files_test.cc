/*
 * Gives read_sweep_plan plan texts held in memory and checks both ways it can end: a good plan
 * comes out as strings in their order, a bad one as an error that begins with the expected words.
 * The name p.json opens no file; it only has to come back at the front of each message.
 */
#include "sweep/case_files.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

// The JSON numbers 10 and 0.2 must come out as the texts 10 and 0.2, not as 10.0 or 0.200000, for
// they go onto a command line. An empty list of arguments is fine, while the table below has a
// case without the key refused.
TEST(CaseFiles, ReadsAPlanWithSharedArgumentsAndNumbers) {
  SweepPlan plan;
  const Status st = read_sweep_plan("p.json", R"({
    "shared": ["--freq", 10, "--guide", "WR90"],
    "cases": [{"name": "s0.2", "args": ["--s", 0.2, "--cells-per-wavelength", "20"]},
              {"name": "s_0.3-b", "args": []}]})",
                                    &plan);
  ASSERT_TRUE(st.ok()) << st.message();
  EXPECT_EQ(plan.shared_args, (std::vector<std::string>{"--freq", "10", "--guide", "WR90"}));
  // An ASSERT, as cases[0] and cases[1] are indexed next and a shorter vector would be read past
  // its end.
  ASSERT_EQ(plan.cases.size(), 2u);
  EXPECT_EQ(plan.cases[0].name, "s0.2");
  EXPECT_EQ(plan.cases[0].args,
            (std::vector<std::string>{"--s", "0.2", "--cells-per-wavelength", "20"}));
  EXPECT_TRUE(plan.cases[1].args.empty());
}

// Every error names the file, the case (by number, and by name once it has
// one) and the key.
TEST(CaseFiles, APlanErrorNamesTheFileTheCaseAndTheKey) {
  // Some rows hold two faults and so fix which one is told: a "shared" that is no list, beside an
  // empty "cases", must complain of "shared". Cases are counted from 1 in these messages, but the
  // overflow rows give a place in the JSON counted from 0, so cases[0].args[1] is the second
  // argument of case 1.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"[1", "p.json: not JSON: "},
      {"[]", "p.json: give an object with \"cases\""},
      {R"({"case": []})", "p.json: unknown key \"case\""},
      {R"({"shared": []})", "p.json: \"cases\": give a list of cases"},
      {R"({"cases": []})", "p.json: \"cases\": the plan has no case"},
      {R"({"shared": "--s", "cases": []})", "p.json: \"shared\": give a list of arguments"},
      {R"({"cases": [{"name": "a", "args": []}, 3]})",
       "p.json: case 2: give an object with \"name\" and \"args\""},
      {R"({"cases": [{"args": []}]})",
       "p.json: case 1: \"name\": give the case's name as a string"},
      {R"({"cases": [{"name": "a"}]})", "p.json: case 1 (a): no \"args\""},
      {R"({"cases": [{"name": "a", "args": [], "arg": 1}]})",
       "p.json: case 1: unknown key \"arg\""},
      {R"({"cases": [{"name": "a", "args": ["--s", null]}]})",
       "p.json: case 1 (a): \"args\": null is neither a string nor a number"},
      {R"({"cases": [{"name": "a/b", "args": []}]})",
       "p.json: case 1: \"name\" \"a/b\": give 1 to 100 letters, digits, '.', '_' or '-', not "
       "starting with '.' (it names the case's files)"},
      {R"({"cases": [{"name": ".a", "args": []}]})", "p.json: case 1: \"name\" \".a\": give 1"},
      {R"({"cases": [{"name": "", "args": []}]})", "p.json: case 1: \"name\" \"\": give 1"},
      {R"({"cases": [{"name": "a", "args": []}, {"name": "a", "args": []}]})",
       "p.json: case 2: \"name\" \"a\" is taken by an earlier case"},
      {R"({"cases": [{"name": "a", "args": ["--format=table"]}]})",
       "p.json: case 1 (a): \"args\": --format is the sweep's to set"},
      {R"({"cases": [{"name": "a", "args": ["-oout.svg"]}]})",
       "p.json: case 1 (a): \"args\": -o is the sweep's to set"},
      {R"({"shared": ["--keep", "k"], "cases": [{"name": "a", "args": []}]})",
       "p.json: \"shared\": --keep is the sweep's to set"},
      {R"({"cases": [{"name": "a", "args": ["--cut", "../../outside.cut"]}]})",
       "p.json: case 1 (a): \"args\": --cut is the sweep's to set"},
      {R"({"cases": [{"name": "a", "args": ["--help"]}]})",
       "p.json: case 1 (a): \"args\": --help would show the help instead of running the case"},
      {R"({"cases": [{"name": "a", "args": ["-h"]}]})",
       "p.json: case 1 (a): \"args\": -h would show the help"},
      {R"({"cases": [{"name": "a", "args": ["--s", 1e400]}]})",
       "p.json: \"cases[0].args[1]\": number overflow parsing '1e400'"},
      {R"({"shared": [-1e400], "cases": []})",
       "p.json: \"shared[0]\": number overflow parsing '-1e400'"},
  };
  // Each row gets a fresh plan, and the checks are EXPECTs that print the row's text, so one wrong
  // row neither touches nor hides the others.
  for (const auto& c : cases) {
    SweepPlan plan;
    const Status st = read_sweep_plan("p.json", c.text, &plan);
    EXPECT_FALSE(st.ok()) << c.text;
    // rfind from position 0 can match only at the very start, so this asks whether the message
    // begins with the expected words. A row may therefore stop early, as "not JSON: " does ahead
    // of the parser's own words.
    EXPECT_EQ(st.message().rfind(c.message, 0), 0u) << c.text << "\n" << st.message();
  }
}

}  // namespace
}  // namespace zolv
