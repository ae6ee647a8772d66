/*
 * Builds the chart in two passes: it first gathers the range of x over all panels, then draws the
 * panels one below the other on that shared axis. Each panel finds its own y range, widened to
 * round ticks, and maps values to pixels through it. Grid, labels and frame go down first, then
 * levels, mark and curves inside a clip rectangle, and last the legend to the right, outside the
 * clip.
 */
#include "picture/line_chart.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "picture/svg_text.h"

namespace zolv {
namespace {

constexpr double kChartWidth = 820;
constexpr double kChartLeft = 80;    // plot area, left edge
constexpr double kChartRight = 610;  // plot area, right edge; the legend goes beyond
constexpr double kChartPanel = 230;  // plot height of one panel
constexpr double kChartGap = 60;     // between panels: the tick labels and the next title
constexpr double kChartTitleRow = 18;

struct ChartAxis {
  double low = 0;
  double high = 1;
  double tick = 1;
};

// A round tick (1, 2, 2.5 or 5 times a power of ten) giving at most eight
// intervals over [low, high], and the range widened to whole ticks.
ChartAxis round_axis(double low, double high) {
  // A flat range would give a zero tick, so it is widened by 5 % of its value, or by 1 around
  // zero: 5 to 5 becomes 4.75 to 5.25, then 4.7 to 5.3 with a tick of 0.1. Written this way round,
  // the test also catches NaN.
  if (!(high > low)) {
    const double pad = low == 0 ? 1 : std::fabs(low) * 0.05;
    low -= pad;
    high += pad;
  }
  const double raw = (high - low) / 8;
  // For 8 to 12, raw is 0.5 and power 0.1, so 0.1, 0.2 and 0.25 are too small and 0.5 is taken.
  // The factor 10 serves a raw step between 5 and 10 times the power.
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  ChartAxis a;
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    a.tick = m * power;
    if (a.tick >= raw) break;
  }
  // The 1e-9 keeps a limit that already lies on a tick from moving out by a whole one: 0.3 / 0.1
  // comes out just under 3 and would otherwise floor to 2.
  a.low = std::floor(low / a.tick + 1e-9) * a.tick;
  a.high = std::ceil(high / a.tick - 1e-9) * a.tick;
  return a;
}

bool both_finite(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

// Starts inside out, with low above high, so the first value taken sets both ends and an untouched
// span counts as empty. A NaN changes nothing, since comparisons with it are false.
struct ValueSpan {
  double low = std::numeric_limits<double>::infinity();
  double high = -std::numeric_limits<double>::infinity();
  void take(double v) {
    low = std::min(low, v);
    high = std::max(high, v);
  }
  bool empty() const { return !(high >= low); }
  // A dot on the edge would be cut in half: room of a twentieth beyond.
  void pad() {
    const double room = high > low ? (high - low) / 20 : 0.5;
    low -= room;
    high += room;
  }
};

bool has_dots(const std::vector<ChartSeries>& series) {
  for (const ChartSeries& s : series) {
    if (s.points_only) return true;
  }
  return false;
}

// Linear map from the axis range to pixels. `from` may be the larger end, which is how the y axis
// is turned to point upwards.
double scale(const ChartAxis& a, double v, double from, double to) {
  return from + (v - a.low) / (a.high - a.low) * (to - from);
}

std::string dashed_attr(bool dashed) { return dashed ? " stroke-dasharray=\"8 5\"" : ""; }

}  // namespace

std::string line_chart_svg(const LineChart& chart) {
  ValueSpan xs;
  for (const ChartPanel& p : chart.panels) {
    for (const ChartSeries& s : p.series) {
      for (const auto& [x, y] : s.points) {
        if (both_finite(x, y)) xs.take(x);
      }
    }
  }
  // The mark widens the range like a point, so it stays in view even outside the curves, and it
  // alone is enough to give an axis.
  if (chart.mark) xs.take(chart.mark->x);
  bool dots = false;
  for (const ChartPanel& p : chart.panels) dots = dots || has_dots(p.series);
  // Dots in one panel widen the axis for all of them, because x is shared.
  if (!xs.empty() && dots) xs.pad();
  if (xs.empty()) xs = {0, 1};
  const ChartAxis xa = round_axis(xs.low, xs.high);

  std::size_t title_lines = 1;
  for (char c : chart.title) title_lines += c == '\n' ? 1 : 0;
  // Must allow for as many title rows as the loop below writes: two lines put the first panel's
  // top at 20 + 36 + 20 = 76.
  const double first_top = 20 + kChartTitleRow * static_cast<double>(title_lines) + 20;
  const double height =
      first_top + static_cast<double>(chart.panels.size()) * (kChartPanel + kChartGap) + 10;
  std::string svg = svg_start(kChartWidth, height);
  {
    double y = 26;
    std::size_t start = 0;
    // Runs at least once, so an empty title still writes one empty element. On the last line nl is
    // npos, and substr cuts the huge length to what is left.
    for (bool first = true;; first = false) {
      const std::size_t nl = chart.title.find('\n', start);
      svg += text_element(kChartWidth / 2, y, chart.title.substr(start, nl - start),
                          first ? 16 : 12, "middle", first ? "bold" : "");
      y += kChartTitleRow;
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
  }

  for (std::size_t k = 0; k < chart.panels.size(); ++k) {
    const ChartPanel& panel = chart.panels[k];
    const double top = first_top + static_cast<double>(k) * (kChartPanel + kChartGap);
    const double bottom = top + kChartPanel;
    ValueSpan ys;
    for (const ChartSeries& s : panel.series) {
      for (const auto& [x, y] : s.points) {
        if (both_finite(x, y)) ys.take(y);
      }
    }
    // Padding comes before the levels are taken: they are lines and need no room for a dot, but
    // they must still lie within the axis.
    if (!ys.empty() && has_dots(panel.series)) ys.pad();
    for (const ChartLevel& l : panel.levels) ys.take(l.y);
    if (ys.empty()) ys = {0, 1};
    const ChartAxis ya = round_axis(ys.low, ys.high);
    const auto px = [&](double x) { return scale(xa, x, kChartLeft, kChartRight); };
    const auto py = [&](double y) { return scale(ya, y, bottom, top); };
    // Ids must be unique within an SVG document, hence the panel's index.
    const std::string clip = "panel-" + std::to_string(k);
    svg += "<defs><clipPath id=\"" + clip + "\"><rect x=\"" + num(kChartLeft) + "\" y=\"" +
           num(top) + "\" width=\"" + num(kChartRight - kChartLeft) + "\" height=\"" +
           num(kChartPanel) + "\"/></clipPath></defs>\n";

    svg += "<g stroke=\"#d0d0d0\" stroke-width=\"1\">\n";
    // Half a tick of slack keeps the last line when repeated addition lands slightly past the end.
    for (double x = xa.low; x <= xa.high + xa.tick / 2; x += xa.tick) {
      svg += line_element(px(x), top, px(x), bottom);
    }
    for (double y = ya.low; y <= ya.high + ya.tick / 2; y += ya.tick) {
      svg += line_element(kChartLeft, py(y), kChartRight, py(y));
    }
    svg += "</g>\n<g font-size=\"12\" fill=\"black\">\n";
    for (double x = xa.low; x <= xa.high + xa.tick / 2; x += xa.tick) {
      svg += text_element(px(x), bottom + 18, num(x), 12, "middle", "");
    }
    for (double y = ya.low; y <= ya.high + ya.tick / 2; y += ya.tick) {
      svg += text_element(kChartLeft - 8, py(y) + 4, num(y), 12, "end", "");
    }
    svg += "</g>\n";
    svg += "<rect x=\"" + num(kChartLeft) + "\" y=\"" + num(top) + "\" width=\"" +
           num(kChartRight - kChartLeft) + "\" height=\"" + num(kChartPanel) +
           "\" fill=\"none\" stroke=\"black\"/>\n";
    const double mid = (top + bottom) / 2;
    svg += "<text x=\"24\" y=\"" + num(mid) +
           "\" font-size=\"13\" text-anchor=\"middle\" transform=\"rotate(-90 24 " + num(mid) +
           ")\">" + escape_xml(panel.y_label) + "</text>\n";
    if (k + 1 == chart.panels.size()) {
      svg += text_element((kChartLeft + kChartRight) / 2, bottom + 40, chart.x_label, 13, "middle",
                          "");
    }

    svg += "<g clip-path=\"url(#" + clip + ")\" fill=\"none\">\n";
    for (const ChartLevel& l : panel.levels) {
      svg += "<line x1=\"" + num(kChartLeft) + "\" y1=\"" + num(py(l.y)) + "\" x2=\"" +
             num(kChartRight) + "\" y2=\"" + num(py(l.y)) +
             "\" stroke=\"#606060\" stroke-width=\"1.5\" stroke-dasharray=\"2 4\"/>\n";
    }
    if (chart.mark) {
      svg += "<line x1=\"" + num(px(chart.mark->x)) + "\" y1=\"" + num(top) + "\" x2=\"" +
             num(px(chart.mark->x)) + "\" y2=\"" + num(bottom) +
             "\" stroke=\"#909090\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"/>\n";
    }
    // A point that is not finite lifts the pen, and the next good one starts a new piece with M.
    // For x = 8, 9, 10, a gap and 12 this gives M L L M, all in one path.
    for (const ChartSeries& s : panel.series) {
      std::string d;
      bool pen_down = false;
      for (const auto& [x, y] : s.points) {
        if (!both_finite(x, y)) {
          pen_down = false;
          continue;
        }
        d += pen_down ? " L" : (d.empty() ? "M" : " M");
        d += num(px(x)) + " " + num(py(y));
        pen_down = true;
      }
      if (d.empty()) continue;
      if (!s.points_only) {
        svg += "<path d=\"" + d + "\" stroke=\"" + escape_xml(s.colour) + "\" stroke-width=\"2\"" +
               dashed_attr(s.dashed) + "/>\n";
      }
      // Joined curves get small dots too: a lone point between gaps is only an M in the path and
      // would draw nothing.
      const char* radius = s.points_only ? "4.5" : "2.5";
      for (const auto& [x, y] : s.points) {
        if (!both_finite(x, y)) continue;
        svg += "<circle cx=\"" + num(px(x)) + "\" cy=\"" + num(py(y)) + "\" r=\"" + radius +
               "\" fill=\"" + escape_xml(s.colour) + "\" stroke=\"none\"/>\n";
      }
    }
    svg += "</g>\n";

    // Beside the plot: the legend, then the levels' names.
    double ly = top + 12;
    // A series without a finite point was skipped above but still has its legend row.
    for (const ChartSeries& s : panel.series) {
      if (s.points_only) {
        svg += "<circle cx=\"" + num(kChartRight + 31) + "\" cy=\"" + num(ly) +
               "\" r=\"4.5\" fill=\"" + escape_xml(s.colour) + "\" stroke=\"none\"/>\n";
      } else {
        svg += "<line x1=\"" + num(kChartRight + 16) + "\" y1=\"" + num(ly) + "\" x2=\"" +
               num(kChartRight + 46) + "\" y2=\"" + num(ly) + "\" stroke=\"" +
               escape_xml(s.colour) + "\" stroke-width=\"2\"" + dashed_attr(s.dashed) + "/>\n";
      }
      svg += text_element(kChartRight + 54, ly + 4, s.label, 12, "start", "");
      ly += 20;
    }
    for (const ChartLevel& l : panel.levels) {
      svg += "<line x1=\"" + num(kChartRight + 16) + "\" y1=\"" + num(ly) + "\" x2=\"" +
             num(kChartRight + 46) + "\" y2=\"" + num(ly) +
             "\" stroke=\"#606060\" stroke-width=\"1.5\" stroke-dasharray=\"2 4\"/>\n";
      svg += text_element(kChartRight + 54, ly + 4, l.label, 12, "start", "");
      ly += 20;
    }
    // The mark is the same in every panel, so it is named once, beside the first.
    if (chart.mark && k == 0) {
      svg += "<line x1=\"" + num(kChartRight + 16) + "\" y1=\"" + num(ly) + "\" x2=\"" +
             num(kChartRight + 46) + "\" y2=\"" + num(ly) +
             "\" stroke=\"#909090\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"/>\n";
      svg += text_element(kChartRight + 54, ly + 4, chart.mark->label, 12, "start", "");
    }
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace zolv
