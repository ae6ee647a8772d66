/*
 * Checks the guide table against its documentation page, then label lookup and the cut-off
 * formulas. The first test parses the Markdown rows at run time, so a label or diameter changed in
 * only one place fails here. The others use fixed labels and one 0.318 cm guide.
 */
#include "tables/circular_guides.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zolv {
namespace {

// The doc's table is the code's: the same labels and diameters, in order,
// and the doc's computed cut-offs the code's to their printed digits.
TEST(CircularGuides, TableIsTheDocsTable) {
  std::ifstream file(ZOLV_SOURCE_DIR "/doc/circular_guides.md");
  ASSERT_TRUE(file.good());
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(file, line);) {
    // A separator such as "|---" has no space after its bar, so it is skipped along with the
    // header.
    if (line.rfind("| ", 0) != 0 || line.rfind("| Labels", 0) == 0) continue;
    std::vector<std::string> cells;
    std::stringstream in(line.substr(2));
    // Drops the space before each bar; the leading space left on later cells is skipped by stod.
    for (std::string c; std::getline(in, c, '|');) cells.push_back(c.substr(0, c.size() - 1));
    rows.push_back(cells);
  }
  const auto table = circular_guide_table();
  // Must stop the test on a mismatch, as the loop indexes both by i.
  ASSERT_EQ(rows.size(), table.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 5u) << i;
    EXPECT_EQ(rows[i][0], table[i].labels);
    EXPECT_EQ(std::stod(rows[i][1]), table[i].diameter_in) << table[i].labels;
    const CircularCutoffs c = circular_cutoffs(table[i].diameter_cm());
    // A figure rounded to two decimals is off by at most 0.005, so 0.006 admits it.
    EXPECT_NEAR(std::stod(rows[i][3]), c.te11, 0.006) << table[i].labels;
    EXPECT_NEAR(std::stod(rows[i][4]), c.tm01, 0.006) << table[i].labels;
    if (i > 0) {
      EXPECT_LT(table[i].diameter_in, table[i - 1].diameter_in);
    }
  }
}

TEST(CircularGuides, FindsEachOfTwoLabelsIgnoringCase) {
  for (const char* label : {"Ka_Mid", "q_low", "KA_MID"}) {
    const std::optional<CircularGuide> g = find_circular_guide(label);
    ASSERT_TRUE(g) << label;
    EXPECT_EQ(g->diameter_in, 0.250);
  }
  // Covers an empty label, a prefix, a whole two-label entry, a rectangular name and a trailing
  // space.
  for (const char* label : {"", "Ka", "Ka_Mid Q_Low", "WR90", "Q_Low "}) {
    EXPECT_FALSE(find_circular_guide(label)) << label;
  }
}

// The textbook's ratios to TE11 (1.306, 1.659, 2.081) and the source's
// worked cut-off: TM01 of 3.18 mm at 72.2 GHz.
TEST(CircularGuides, CutoffsAndTheSingleModeBand) {
  const CircularCutoffs c = circular_cutoffs(0.318);
  EXPECT_NEAR(c.tm01, 72.16, 0.01);
  EXPECT_NEAR(c.tm01 / c.te11, 1.3062, 1e-4);
  EXPECT_NEAR(c.te21 / c.te11, 1.6588, 1e-4);
  EXPECT_NEAR(c.tm11 / c.te11, 2.0811, 1e-4);
  const struct {
    double ghz;
    CircularGuideState state;
  } cases[] = {
      {55.0, CircularGuideState::kBelowCutoff},
      {60.0, CircularGuideState::kSingleMode},
      {72.0, CircularGuideState::kSingleMode},
      {72.5, CircularGuideState::kOvermoded},
  };
  // The cut-offs are about 55.25 and 72.16 GHz, so the cases fall on both sides of each.
  for (const auto& k : cases) EXPECT_EQ(circular_guide_state(0.318, k.ghz), k.state) << k.ghz;
}

}  // namespace
}  // namespace zolv
