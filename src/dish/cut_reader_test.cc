/*
 * Hands read_cuts small texts held in memory and checks both sides of its contract. A text of two
 * blocks must come back as two cuts, and malformed texts must fail with the file name, the line
 * and the start of the reason. The names are passed only so that they show up in messages.
 */
#include "dish/cut_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zolv {
namespace {

TEST(CutReader, ReadsBlocks) {
  // The first header stands for the angles 0 + 0.5 i, i from 0 to 2, and the second for -1, 0 and
  // 1 at phi 90. Exponent, decimal and integer forms are mixed on purpose.
  const std::string text =
      "feed, H plane cut\n"
      "0.0000000E+00 5.0000000E-01 3 0.0000000E+00 3 1 2\n"
      "1.0 0.0 0.0 0.0\n"
      "9.0E-01 -1.0E-01 1.0E-03 0\n"
      "8.0E-01 0 0 0\n"
      "\n"
      "feed, E plane cut\n"
      "-1 1 3 90 3 1 2\n"
      "0.5 0 0 0\n"
      "1 0 0 0\n"
      "0.5 0 0 0\n";
  std::vector<FeedCut> cuts;
  ASSERT_TRUE(read_cuts("f.cut", text, &cuts).ok());
  ASSERT_EQ(cuts.size(), 2u);
  EXPECT_EQ(cuts[0].phi_deg, 0);
  EXPECT_EQ(cuts[0].theta_deg, (std::vector<float>{0, 0.5f, 1}));
  EXPECT_EQ(cuts[0].co[1], std::complex<float>(0.9f, -0.1f));
  EXPECT_EQ(cuts[0].cross[1], std::complex<float>(1e-3f, 0));
  EXPECT_EQ(cuts[1].phi_deg, 90);
  EXPECT_EQ(cuts[1].theta_deg, (std::vector<float>{-1, 0, 1}));
}

TEST(CutReader, NamesFileAndLine) {
  struct Case {
    std::string text, message;
  };
  const std::string head = "t\n0 1 2 0 3 1 2\n";
  // Both ends of the angles count: 0 + 2 * 100 = 200 ends too high, while -181 + 2 * 1 = -179 ends
  // in range but starts too low.
  const Case cases[] = {
      {"", "c.cut:0: no cut in the file"},
      {"t\n", "c.cut:1: the file ends after a cut's text line"},
      {"t\n0 1 2 0 3 1\n", "c.cut:2: give V_INI"},
      {"t\n0 1 2 0 1 1 2\n", "c.cut:2: only polar cuts"},
      {"t\n0 1 1 0 3 1 2\n", "c.cut:2: a cut needs two or more angles"},
      {"t\n0 -1 2 0 3 1 2\n", "c.cut:2: a cut needs two or more angles"},
      {"t\n0 100 3 0 3 1 2\n", "c.cut:2: the cut's angles run from 0 to 200 degrees"},
      {"t\n-181 1 3 0 3 1 2\n", "c.cut:2: the cut's angles run from -181 to -179 degrees"},
      {head + "1 0 0 0\n", "c.cut:3: the file ends inside a cut"},
      {head + "1 0 0 0\n1 0 x 0\n", "c.cut:4: give four numbers"},
      {head + "1 0 0\n", "c.cut:3: give four numbers"},
      {head + "1 0 0 0\n1E+39 0 0 0\n", "c.cut:4: a field component beyond 3.4E+38"},
  };
  for (const Case& c : cases) {
    std::vector<FeedCut> cuts;
    const Status s = read_cuts("c.cut", c.text, &cuts);
    EXPECT_FALSE(s.ok());
    // rfind from position 0 tests for a prefix, so the rest of a message may change freely.
    EXPECT_EQ(s.message().rfind(c.message, 0), 0u) << s.message();
  }
}

}  // namespace
}  // namespace zolv
