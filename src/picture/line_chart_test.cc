#include "picture/line_chart.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace zolv {
namespace {

// Counts occurrences, overlapping ones included, since the search resumes one character further
// on.
int count(const std::string& s, const std::string& what) {
  int n = 0;
  for (std::size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

// Covers a broken curve, a dashed one, a level and a mark; the < in the title checks the escaping.
LineChart two_panels() {
  LineChart c;
  c.title = "Band of <horn>\n8 to 12 GHz";
  c.x_label = "Frequency (GHz)";
  const double nan = std::numeric_limits<double>::quiet_NaN();
  c.panels.push_back(
      {"Level (dB)",
       {{"H", {{8, -7}, {9, -8.5}, {10, -10}, {11, nan}, {12, -12}}, "#1f77b4", false},
        {"E", {{8, -6}, {10, -10}, {12, -13}}, "#d62728", true}},
       {{-10, "wanted -10 dB"}}});
  c.panels.push_back({"Gain (dBi)", {{"G", {{8, 14.1}, {12, 17.3}}, "black", false}}, {}});
  c.mark = ChartMark{10, "design 10 GHz"};
  return c;
}

TEST(LineChart, PanelsCurvesLevelsAndMark) {
  const std::string svg = line_chart_svg(two_panels());
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
  EXPECT_NE(svg.find(">Band of &lt;horn&gt;</text>"), std::string::npos);
  EXPECT_NE(svg.find(">8 to 12 GHz</text>"), std::string::npos);
  EXPECT_NE(svg.find(">wanted -10 dB</text>"), std::string::npos);
  EXPECT_NE(svg.find(">design 10 GHz</text>"), std::string::npos);
  // H, E and G give one path each: the gap in H adds a second M, not a second path.
  EXPECT_EQ(count(svg, "<path "), 3);
  // The NaN breaks the H curve into two pieces: one M more.
  EXPECT_EQ(count(svg, "\" stroke=\"#1f77b4\""), 2);  // the path and its legend line
  EXPECT_EQ(count(svg, "clipPath id=\"panel-"), 2);
  // The x label stands under the last panel only.
  EXPECT_EQ(count(svg, "Frequency (GHz)"), 1);
  // 8 to 12 in steps of 0.5: nine ticks labelled under each panel.
  EXPECT_EQ(count(svg, ">10.5</text>"), 2);
}

// A scatter joins no points: a dot each, and a dot in the legend.
TEST(LineChart, PointsOnlySeriesAreDotsWithoutAPath) {
  LineChart c;
  ChartSeries dots{"H", {{20, 0.3}, {40, -0.2}, {60, 1.1}}, "#1f77b4", false};
  dots.points_only = true;
  c.panels.push_back({"Difference (dB)", {dots}, {{0, "none"}}});
  const std::string svg = line_chart_svg(c);
  EXPECT_EQ(count(svg, "<path "), 0);
  // Three points and one legend dot; the level is drawn with lines and adds none.
  EXPECT_EQ(count(svg, "<circle "), 4);
}

TEST(LineChart, EmptyAndFlatPanelsStillHaveAnAxis) {
  LineChart c;
  // With no points and no levels, this panel falls back to 0 to 1 in y, while its x range comes
  // from the other panel.
  c.panels.push_back({"Nothing", {}, {}});
  c.panels.push_back({"Flat", {{"F", {{1, 5}, {2, 5}}, "black", false}}, {}});
  const std::string svg = line_chart_svg(c);
  // The search runs over the whole document, so the labels here must not contain these letters
  // themselves.
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  EXPECT_EQ(svg.find("inf"), std::string::npos);
  EXPECT_EQ(count(svg, "<path "), 1);
}

// The dish's plot: both axes given, labelled to their decimals; a dashed
// line of its own pattern without dots; a marker; the legend inside.
TEST(LineChart, GivenScalesMarkersAndALegendInside) {
  LineChart c;
  c.x = ChartScale{6, 20, 2};
  c.frame.legend_inside = true;
  ChartSeries e_ap{"aperture", {{7, 0.67}, {12, 0.72}, {19, 0.63}}, "#000000", true};
  e_ap.dash = "2 3";
  e_ap.dots = false;
  ChartPanel p{"efficiency", {e_ap}, {}};
  p.y = ChartScale{0, 1, 0.1, 1};
  p.markers = {{12, 0.72, "chosen", true}};
  c.panels.push_back(p);
  const std::string svg = line_chart_svg(c);
  EXPECT_NE(svg.find(">0.0</text>"), std::string::npos);
  EXPECT_NE(svg.find(">1.0</text>"), std::string::npos);
  EXPECT_NE(svg.find(">20</text>"), std::string::npos);
  EXPECT_EQ(svg.find(">22</text>"), std::string::npos);
  EXPECT_EQ(count(svg, "stroke-dasharray=\"2 3\""), 2);  // the path and its legend line
  EXPECT_EQ(count(svg, "<circle "), 1);                  // the marker alone
  EXPECT_NE(svg.find(" font-weight=\"bold\">chosen</text>"), std::string::npos);
  EXPECT_EQ(count(svg, "fill-opacity=\"0.9\""), 1);
}

TEST(LineChart, APanelWithNothingToDrawSaysSo) {
  LineChart c;
  ChartPanel p{"efficiency", {{"aperture", {}, "black", false}}, {}};
  p.note = "no horn to choose has an efficiency";
  c.panels.push_back(p);
  const std::string svg = line_chart_svg(c);
  EXPECT_EQ(count(svg, "<path "), 0);
  EXPECT_NE(svg.find(">no horn to choose has an efficiency</text>"), std::string::npos);
}

}  // namespace
}  // namespace zolv
