/*
 * Checks that the text of cut_file parses back into the cuts it was given. read_cuts is a small
 * reader that goes by the line layout alone, so a missing or extra field in the text shows up as a
 * failed expectation. The one test writes two blocks, one with a phase and one without, and
 * compares their text lines, headers and fields.
 */
#include "report/cut_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace zolv {
namespace {

struct ReadCut {
  std::string text;
  double start = 0, step = 0, phi = 0;
  int count = 0, icomp = 0, icut = 0, ncomp = 0;
  std::vector<std::array<double, 4>> fields;
};

// Reads blocks as a reflector program does: a text line, the header line,
// then `count` lines of two complex numbers.
std::vector<ReadCut> read_cuts(const std::string& file) {
  std::istringstream in(file);
  std::vector<ReadCut> cuts;
  std::string line;
  while (std::getline(in, line)) {
    ReadCut c;
    c.text = line;
    std::getline(in, line);
    std::istringstream h(line);
    h >> c.start >> c.step >> c.count >> c.phi >> c.icomp >> c.icut >> c.ncomp;
    // The seven values must fill the line: anything after them leaves the stream short of its end
    // and fails.
    EXPECT_TRUE(h && (h >> std::ws).eof()) << line;
    // A file that ends early leaves fewer fields than count, which is why the test checks both
    // sizes.
    for (int i = 0; i < c.count && std::getline(in, line); ++i) {
      std::istringstream v(line);
      std::array<double, 4> f{};
      v >> f[0] >> f[1] >> f[2] >> f[3];
      EXPECT_TRUE(v && (v >> std::ws).eof()) << line;
      c.fields.push_back(f);
    }
    cuts.push_back(c);
  }
  return cuts;
}

// Two cuts, one with no phase and one with a phase of its own and a
// cross-polar part: read back as a reflector program reads them.
TEST(CutFileTest, ReadsBackAsItsCuts) {
  Cut h;
  h.label = "H plane";
  h.start = 0;
  h.step = 0.5f;
  h.amplitude = {1, 0.97f, 0.094f, 0};
  Cut e = h;
  e.label = "E plane";
  e.phi = 90;
  e.amplitude = {0.99f, 0.71f};
  // A quarter turn moves 0.71 wholly into the imaginary part; the cosine leaves a rest of about
  // 6e-17, hence the tolerance below.
  e.phase = {0, std::numbers::pi / 2};
  e.phase_note = "a phase of its own";
  e.cross = {0.0, {0.01, -0.02}};
  const Cut cuts[] = {h, e};
  const std::vector<ReadCut> back = read_cuts(cut_file("zolv horn", cuts));
  ASSERT_EQ(back.size(), 2u);
  const double phis[] = {0, 90};
  for (std::size_t k = 0; k < 2; ++k) {
    const ReadCut& c = back[k];
    EXPECT_EQ(c.text.rfind("zolv horn, " + cuts[k].label + " cut; ", 0), 0u) << c.text;
    EXPECT_EQ(c.start, 0);
    EXPECT_EQ(c.step, 0.5);
    EXPECT_EQ(c.phi, phis[k]);
    EXPECT_EQ(c.icomp, 3);
    EXPECT_EQ(c.icut, 1);
    EXPECT_EQ(c.ncomp, 2);
    ASSERT_EQ(c.count, static_cast<int>(cuts[k].amplitude.size()));
    ASSERT_EQ(c.fields.size(), cuts[k].amplitude.size());
  }
  EXPECT_NE(back[0].text.find("phase taken as zero"), std::string::npos);
  for (std::size_t i = 0; i < h.amplitude.size(); ++i) {
    const auto& f = back[0].fields[i];
    // Values are written with eight significant digits, which keeps a float near 1 well within
    // 1e-7.
    EXPECT_NEAR(f[0], h.amplitude[i], 1e-7) << i;
    EXPECT_EQ(f[1], 0);
    EXPECT_EQ(f[2], 0);
    EXPECT_EQ(f[3], 0);
  }
  EXPECT_NE(back[1].text.find("a phase of its own"), std::string::npos);
  const auto& on_axis = back[1].fields[0];
  const auto& turned = back[1].fields[1];
  EXPECT_NEAR(on_axis[0], 0.99, 1e-7);
  EXPECT_NEAR(turned[0], 0, 1e-7);
  EXPECT_NEAR(turned[1], 0.71, 1e-7);
  EXPECT_NEAR(turned[2], 0.01, 1e-9);
  EXPECT_NEAR(turned[3], -0.02, 1e-9);
}

}  // namespace
}  // namespace zolv
