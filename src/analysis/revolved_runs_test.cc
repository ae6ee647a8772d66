/*
 * Checks the table of runs against the Markdown page that reports them, then the lookup by family
 * and size against fixed figures. The first test reads the page from the source tree, so changing
 * a figure in only one of the two makes it fail. Its helpers cut a row into cells and read a
 * cell's numbers.
 */
#include "analysis/revolved_runs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace zolv {
namespace {

// The cells of a Markdown table's row, with the page's minus signs as '-'.
std::vector<std::string> cells(std::string line) {
  // The page's minus sign takes three bytes in UTF-8, and std::stod accepts only the ASCII one.
  for (std::size_t at; (at = line.find("\u2212")) != std::string::npos;) line.replace(at, 3, "-");
  std::vector<std::string> out;
  // Starts past the leading "| "; text after the last " | " is not returned, so "| a | b | c |"
  // gives a and b.
  for (std::size_t from = 2, to; (to = line.find(" | ", from)) != std::string::npos;
       from = to + 3) {
    out.push_back(line.substr(from, to - from));
  }
  return out;
}

// "-10.91 / -12.68": the two numbers; the simulated one of "none / -40.9 dB (18.5°)".
double simulated_of(const std::string& cell) {
  // std::stod stops at the first character outside the number, so the unit and angle do no harm.
  return std::stod(cell.substr(cell.find(" / ") + 3));
}
std::pair<double, double> pair_of(const std::string& cell) {
  return {std::stod(cell.substr(0, cell.find(" / "))), simulated_of(cell)};
}

// Each run is its row of the page that reports it, figure for figure.
TEST(RevolvedRuns, RowsAreThePagesRuns) {
  for (const RevolvedRun& run : revolved_runs()) {
    std::ifstream page(ZOLV_SOURCE_DIR "/doc/revolved_horns.md");
    ASSERT_TRUE(page.good());
    std::string line;
    int found = 0;
    while (std::getline(page, line)) {
      if (line.rfind(std::string("| ") + run.row + " |", 0) != 0) continue;
      ++found;
      const std::vector<std::string> c = cells(line);
      ASSERT_GE(c.size(), 6u) << line;
      EXPECT_EQ(pair_of(c[3]), std::make_pair(run.h_predicted_db, run.h_simulated_db)) << run.row;
      EXPECT_EQ(pair_of(c[4]), std::make_pair(run.e_predicted_db, run.e_simulated_db)) << run.row;
      EXPECT_EQ(simulated_of(c[5]), run.cross_simulated_db) << run.row;
    }
    // Catches a run missing from the page as well as one listed twice.
    EXPECT_EQ(found, 1) << run.row;
  }
}

TEST(RevolvedRuns, RunsLikeAHornAreItsFamilysOfItsSize) {
  const struct {
    HornFamily family;
    double diameter_wl;
    int count;
    double h_low, h_high, e_low, e_high, cross_low, cross_high;
  } cases[] = {
      {HornFamily::kDualMode, 1.43, 2, -1.77, -0.63, 2.91, 3.17, -23.1, -19.2},
      {HornFamily::kDualMode, 3.5, 1, 0.49, 0.49, 1.19, 1.19, -21.8, -21.8},
      {HornFamily::kConical, 2.0, 2, -1.05, -0.60, -1.88, 3.33, -16.4, -15.4},
      {HornFamily::kCorrugated, 1.9, 1, -3.12, -3.12, 2.63, 2.63, -18.8, -18.8},
      {HornFamily::kPyramidal, 3, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const RevolvedRunRange r = revolved_runs_like(c.family, c.diameter_wl);
    EXPECT_EQ(r.count, c.count) << c.diameter_wl;
    // The tolerance absorbs binary rounding: -12.68 less -10.91 need not equal -1.77 exactly.
    EXPECT_NEAR(r.h_low_db, c.h_low, 1e-9) << c.diameter_wl;
    EXPECT_NEAR(r.h_high_db, c.h_high, 1e-9) << c.diameter_wl;
    EXPECT_NEAR(r.e_low_db, c.e_low, 1e-9) << c.diameter_wl;
    EXPECT_NEAR(r.e_high_db, c.e_high, 1e-9) << c.diameter_wl;
    EXPECT_NEAR(r.cross_low_db, c.cross_low, 1e-9) << c.diameter_wl;
    EXPECT_NEAR(r.cross_high_db, c.cross_high, 1e-9) << c.diameter_wl;
  }
}

}  // namespace
}  // namespace zolv
