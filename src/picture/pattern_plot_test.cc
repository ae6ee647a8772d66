/*
 * Runs pattern_plot_svg() on a few small curves and searches the returned SVG text for what must
 * and must not be there. Axis labels are matched together with the tag ends around them, so that
 * 90 is not found inside a longer number. What is drawn is checked by counting elements with
 * count(); no picture is rendered.
 */
#include "picture/pattern_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace zolv {
namespace {

int count(const std::string& s, const std::string& what) {
  int n = 0;
  for (std::size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

// The 1e-3 keeps the logarithm finite near 90 degrees: there the cosine is only about 0.0001, so
// the level is about -59 dB, far enough down for the clipping at -40 to show.
std::vector<std::pair<float, float>> cosine_pattern(float widest) {
  std::vector<std::pair<float, float>> p;
  for (float a = 0; a <= widest; a += 1) {
    p.emplace_back(a, static_cast<float>(20 * std::log10(std::cos(a / 57.3) + 1e-3)));
  }
  return p;
}

TEST(PatternPlotTest, CurvesLegendMarkersAndTitle) {
  const PlotCurve curves[] = {{"H plane", cosine_pattern(90), "#1f77b4", false},
                              {"E plane <sim>", cosine_pattern(60), "#d62728", true}};
  const PlotMarker markers[] = {{30, -10, "-10 dB at 30\xC2\xB0"}};
  const std::string svg = pattern_plot_svg("Horn & pattern\nS = 0.5", curves, markers);
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
  EXPECT_NE(svg.find(">Horn &amp; pattern</text>"), std::string::npos);
  EXPECT_NE(svg.find(">S = 0.5</text>"), std::string::npos);
  EXPECT_NE(svg.find(">E plane &lt;sim&gt;</text>"), std::string::npos);
  // One path per curve and one legend line per curve; the dashed curve twice dashed.
  EXPECT_EQ(count(svg, "<path "), 2);
  EXPECT_EQ(count(svg, "stroke=\"#d62728\""), 2);
  EXPECT_EQ(count(svg, "stroke-dasharray"), 2);
  EXPECT_EQ(count(svg, "<circle "), 1);
  EXPECT_NE(svg.find(">-10 dB at 30\xC2\xB0</text>"), std::string::npos);
  // Axes from 0 to 90 degrees in tens, levels from 0 down to the clipping floor.
  EXPECT_NE(svg.find(">90</text>"), std::string::npos);
  EXPECT_EQ(svg.find(">100</text>"), std::string::npos);
  EXPECT_NE(svg.find(">-40</text>"), std::string::npos);
  EXPECT_EQ(svg.find(">-50</text>"), std::string::npos);
}

TEST(PatternPlotTest, NoValueBreaksTheCurve) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const PlotCurve curves[] = {{"a", {{0, 0}, {1, -1}, {2, nan}, {3, -3}, {4, -4}}, "black"}};
  const std::string svg = pattern_plot_svg("t", curves, {});
  const std::size_t d = svg.find("<path d=\"");
  ASSERT_NE(d, std::string::npos);
  // The 9 is the length of the text just searched for, so the next quote found is the one that
  // ends the path data.
  const std::string path = svg.substr(d, svg.find('"', d + 9) - d);
  // Points 0 and 1 make one piece, points 3 and 4 the other; each piece has one M and one L.
  EXPECT_EQ(count(path, "M"), 2);
  EXPECT_EQ(count(path, "L"), 2);
}

TEST(PatternPlotTest, NegativeAnglesWidenTheAxis) {
  const PlotCurve curves[] = {{"both sides", {{-60, -12}, {0, 0}, {60, -12}}, "black"}};
  const std::string svg = pattern_plot_svg("t", curves, {});
  EXPECT_NE(svg.find(">-60</text>"), std::string::npos);
  EXPECT_NE(svg.find(">60</text>"), std::string::npos);
  EXPECT_NE(svg.find(">-20</text>"), std::string::npos);  // at least 20 dB of scale
}

}  // namespace
}  // namespace zolv
