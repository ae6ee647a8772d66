// A chart of quantities against one shared quantity (e.g. frequency) as an SVG
// document: panels stacked under one title, each with its own vertical axis,
// curves, horizontal reference levels and a legend beside it, and one
// vertical mark through all of them. Axes take round ticks that hold every
// point; points that are not finite break their curve.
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
};

struct ChartLevel {
  double y = 0;
  std::string label;
};

struct ChartPanel {
  std::string y_label;
  std::vector<ChartSeries> series;
  std::vector<ChartLevel> levels;  // dotted, labelled at the right end
};

struct ChartMark {
  double x = 0;
  std::string label;
};

struct LineChart {
  std::string title;  // lines after the first are smaller
  std::string x_label;
  std::vector<ChartPanel> panels;
  std::optional<ChartMark> mark;
};

std::string line_chart_svg(const LineChart& chart);

}  // namespace zolv

#endif  // ZOLV_PICTURE_LINE_CHART_H_
