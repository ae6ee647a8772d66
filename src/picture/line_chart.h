// The one X-Y chart of the pictures, as an SVG document: panels stacked under
// one title, each with its own vertical axis, curves, horizontal reference
// levels, labelled markers and a legend, and one vertical mark through all
// of them. An axis takes round ticks that hold every point unless its scale
// is given; points that are not finite break their curve. Pattern plots, the
// band's and the dish's charts and the full-wave overlays are all drawn here.
#ifndef ZOLV_PICTURE_LINE_CHART_H_
#define ZOLV_PICTURE_LINE_CHART_H_

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zolv {

struct ChartSeries {
  std::string label;
  std::vector<std::pair<double, double>> points;  // x, y
  std::string colour;                             // any SVG colour
  bool dashed = false;
  bool points_only = false;  // a scatter: each point a dot, none joined
  bool dots = true;          // a line's points marked by small dots
  std::string dash = "8 5";  // the stroke-dasharray of a dashed line
};

struct ChartLevel {
  double y = 0;
  std::string label;
};

// A labelled point: a ring, its label beside it (every other one below, so
// that two close together stay readable).
struct ChartMarker {
  double x = 0, y = 0;
  std::string label;
  bool bold = false;
};

// An axis the caller chooses: from low to high in steps of tick, labelled
// with `decimals` decimals (negative: at most two, no trailing zeros).
struct ChartScale {
  double low = 0, high = 1, tick = 1;
  int decimals = -1;
};

struct ChartPanel {
  std::string y_label;
  std::vector<ChartSeries> series;
  std::vector<ChartLevel> levels;  // dotted, labelled in the legend
  std::vector<ChartMarker> markers = {};
  std::optional<ChartScale> y = std::nullopt;  // none: round ticks that hold every point
  std::string note = "";                       // written across a panel with nothing to draw
};

struct ChartMark {
  double x = 0;
  std::string label;
};

// Where the chart puts its parts, in px; the defaults are the band's chart.
struct ChartFrame {
  double width = 820;
  double left = 80;            // plot area, left edge
  double right = 610;          // plot area, right edge; a legend beside it goes beyond
  double panel = 230;          // plot height of one panel
  bool legend_inside = false;  // in a box in the plot's upper right corner
};

struct LineChart {
  std::string title;  // lines after the first are smaller
  std::string x_label;
  std::vector<ChartPanel> panels;
  std::optional<ChartMark> mark;
  std::optional<ChartScale> x;  // none: round ticks that hold every point
  ChartFrame frame;
};

std::string line_chart_svg(const LineChart& chart);

}  // namespace zolv

#endif  // ZOLV_PICTURE_LINE_CHART_H_
