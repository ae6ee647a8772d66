// A radiation-pattern plot as an SVG document: level in dB against angle in
// degrees for any number of curves, with a grid, labelled axes, a legend and
// labelled markers, on the one chart (line_chart). The axes are chosen to hold
// every point and marker; levels far below the highest are clipped at the
// bottom of the plot.
#ifndef ZOLV_PICTURE_PATTERN_PLOT_H_
#define ZOLV_PICTURE_PATTERN_PLOT_H_

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zolv {

struct PlotCurve {
  std::string label;
  std::vector<std::pair<float, float>> points;  // degrees, dB
  std::string colour;                           // any SVG colour, e.g. "#1f77b4"
  bool dashed = false;
};

struct PlotMarker {
  float degrees;
  float db;
  std::string label;
};

// A complete, self-contained SVG document. Text is XML-escaped; points that
// are not finite are left out (a curve breaks there).
std::string pattern_plot_svg(std::string_view title, std::span<const PlotCurve> curves,
                             std::span<const PlotMarker> markers);

}  // namespace zolv

#endif  // ZOLV_PICTURE_PATTERN_PLOT_H_
