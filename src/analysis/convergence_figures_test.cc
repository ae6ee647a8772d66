#include "analysis/convergence_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zolv {
namespace {

// The convergence page with its minus signs as '-' and its lines run into one.
std::string page() {
  std::ifstream file(ZOLV_SOURCE_DIR "/doc/convergence.md");
  std::stringstream in;
  in << file.rdbuf();
  std::string text = in.str(), out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 3, "\u2212") == 0) {
      out += '-';
      i += 2;
    } else {
      out += text[i] == '\n' ? ' ' : text[i];
    }
  }
  return out;
}

// The numbers of `text` in their order ("0.15 / 0.10" gives 0.15, 0.10).
std::vector<double> numbers(const std::string& text) {
  std::vector<double> out;
  for (std::size_t i = 0; i < text.size();) {
    const bool start = std::isdigit(static_cast<unsigned char>(text[i])) ||
                       (text[i] == '-' && i + 1 < text.size() &&
                        std::isdigit(static_cast<unsigned char>(text[i + 1])));
    if (!start) {
      ++i;
      continue;
    }
    std::size_t used = 0;
    out.push_back(std::stod(text.substr(i), &used));
    i += used;
  }
  return out;
}

// The figures are the most the study's horns moved, as its table of
// lambda/30 against lambda/40 gives them (the S = 0.5 horn's row, in bold,
// is the one that did not settle and stands apart).
TEST(ConvergenceFigures, TheNineHornsAreTheStudysTable) {
  std::ifstream file(ZOLV_SOURCE_DIR "/doc/convergence.md");
  ASSERT_TRUE(file) << "doc/convergence.md";
  int horns = 0;
  double step = 0, h = 0, e = 0, d = 0;
  for (std::string line; std::getline(file, line);) {
    if (!line.starts_with("| 10 dB") && !line.starts_with("| 15 dB") &&
        !line.starts_with("| 20 dB")) {
      continue;
    }
    if (line.find("\u2192") == std::string::npos) continue;
    std::string plain;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line.compare(i, 3, "\u2212") == 0) {
        plain += '-';
        i += 2;
      } else {
        plain += line[i];
      }
    }
    // After the taper and angles: S, two wall steps, the H, E and
    // directivity pairs.
    const std::vector<double> v = numbers(plain.substr(plain.find(',') + 1));
    ASSERT_EQ(v.size(), 9u) << line;
    ++horns;
    step = std::max({step, v[1], v[2]});
    h = std::max(h, std::fabs(v[4] - v[3]));
    e = std::max(e, std::fabs(v[6] - v[5]));
    d = std::max(d, std::fabs(v[8] - v[7]));
  }
  EXPECT_EQ(horns, kConvergence.horns);
  EXPECT_DOUBLE_EQ(step, kConvergence.wall_step_wl);
  EXPECT_NEAR(h, kConvergence.h_level_db, 1e-9);
  EXPECT_NEAR(e, kConvergence.e_level_db, 1e-9);
  EXPECT_NEAR(d, kConvergence.directivity_db, 1e-9);
}

// The spread of N and the long horn, as the page says them.
TEST(ConvergenceFigures, TheSpreadAndTheLongHornAreThePagesFigures) {
  const std::string text = page();
  // The two horns' E levels from lambda/28 to lambda/32.
  const std::size_t spread = text.find("E level at 20\u00b0 came out ");
  ASSERT_NE(spread, std::string::npos);
  double widest = 0;
  for (const char* from : {"came out ", "wide-angle horn's "}) {
    const std::size_t at = text.find(from, spread);
    ASSERT_NE(at, std::string::npos) << from;
    std::vector<double> v = numbers(text.substr(at, text.find(" dB at", at) - at));
    ASSERT_GE(v.size(), 3u) << from;
    widest = std::max(
        widest, *std::max_element(v.begin(), v.end()) - *std::min_element(v.begin(), v.end()));
  }
  EXPECT_EQ(kConvergence.spread_horns, 2);
  EXPECT_NEAR(widest, kConvergence.spread_e_db, 1e-9);
  // The S = 0.5 horn with the finer rise: its E level and directivity at
  // lambda/28, lambda/30 and lambda/40.
  const std::size_t at = text.find("did not settle: ");
  ASSERT_NE(at, std::string::npos);
  const std::vector<double> v = numbers(text.substr(at, 90));
  ASSERT_GE(v.size(), 6u);
  EXPECT_NEAR(v[1] - v[2], kConvergence.long_horn_e_db, 1e-9);
  EXPECT_NEAR(v[5] - v[4], kConvergence.long_horn_directivity_db, 1e-9);
  std::ostringstream length;
  length << "This horn is " << kConvergence.long_horn_wl << " wavelengths long";
  EXPECT_NE(text.find(length.str()), std::string::npos) << length.str();
}

}  // namespace
}  // namespace zolv
