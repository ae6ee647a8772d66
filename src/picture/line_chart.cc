/*
 * Draws a chart in two stages: it settles the scales and the layout, then writes the SVG panel by
 * panel. One horizontal scale is found for the whole chart, so that the panels line up under each
 * other, while the vertical scale belongs to its panel. A PanelBox joins both scales to the
 * panel's place in px, and the drawing helpers convert values through it. For each panel the axes
 * come first, then the clipped curves, the markers and the legend; later parts are painted over
 * earlier ones, so this order shows in the picture.
 */
#include "picture/line_chart.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/text.h"
#include "picture/svg_text.h"

namespace zolv {
namespace {

constexpr double kChartGap = 60;  // between panels: the tick labels and the next title
constexpr double kChartTitleRow = 18;
constexpr double kLegendRow = 20;
constexpr double kClipRoom = 3;  // beyond the plot area, half a dot and more

// A round tick (1, 2, 2.5 or 5 times a power of ten) giving at most eight
// intervals over [low, high], and the range widened to whole ticks.
ChartScale round_axis(double low, double high) {
  // A range of one value has no width to divide, so it is widened first: 50 becomes 47.5 to 52.5,
  // and 0 becomes -1 to 1.
  if (!(high > low)) {
    const double pad = low == 0 ? 1 : std::fabs(low) * 0.05;
    low -= pad;
    high += pad;
  }
  // For 0 to 37, raw is 4.625 and power 1, so the tick is 5 and the axis ends at 40. Widening to
  // whole ticks can add an interval: 0.5 to 8.4 gets a tick of 1 and runs from 0 to 9.
  const double raw = (high - low) / 8;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  ChartScale a;
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    a.tick = m * power;
    if (a.tick >= raw) break;
  }
  // The 1e-9 of a tick absorbs rounding: an end that lies on a tick but for its last bits would
  // otherwise gain a whole empty interval.
  a.low = std::floor(low / a.tick + 1e-9) * a.tick;
  a.high = std::ceil(high / a.tick - 1e-9) * a.tick;
  return a;
}

bool both_finite(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

// Starts inside out, with low above high, so that the first value taken sets both ends and a span
// that took nothing can be told by its order.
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

// Only scatters count. The small dots on a line have a radius of 2.5 px and fit into kClipRoom; a
// scatter's, at 4.5 px, do not.
bool has_dots(const std::vector<ChartSeries>& series) {
  return std::any_of(series.begin(), series.end(),
                     [](const ChartSeries& s) { return s.points_only; });
}

// The ticks' values, low to high.
std::vector<double> ticks(const ChartScale& a) {
  std::vector<double> out;
  // Assumes a tick other than zero and a range of whole ticks, which round_axis ensures and a
  // caller's own scale must bring along. Each value is computed from low, so rounding does not add
  // up along the axis.
  const long n = std::lround((a.high - a.low) / a.tick);
  for (long i = 0; i <= n; ++i) out.push_back(a.low + static_cast<double>(i) * a.tick);
  return out;
}

// Scales from round_axis keep the default of -1 decimals and so take the first branch.
std::string tick_text(const ChartScale& a, double v) {
  return a.decimals < 0 ? num(v) : decimals_text(v, a.decimals);
}

// The result begins with a space, so it can be put straight after another attribute.
std::string stroke(const std::string& colour, double width, bool dashed, const std::string& dash) {
  return " stroke=\"" + escape_xml(colour) + "\" stroke-width=\"" + num(width) + "\"" +
         (dashed ? " stroke-dasharray=\"" + escape_xml(dash) + "\"" : std::string());
}

std::string line_svg(double x1, double y1, double x2, double y2, const std::string& style) {
  return "<line x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) + "\" y2=\"" +
         num(y2) + "\"" + style + "/>\n";
}

std::string dot_svg(double x, double y, const char* radius, const std::string& colour) {
  return "<circle cx=\"" + num(x) + "\" cy=\"" + num(y) + "\" r=\"" + radius + "\" fill=\"" +
         escape_xml(colour) + "\" stroke=\"none\"/>\n";
}

// Used both for the lines in the plot and for their legend samples, which keeps the two alike.
const std::string kLevelStyle = stroke("#606060", 1.5, true, "2 4");
const std::string kMarkStyle = stroke("#909090", 1.5, true, "6 4");

ChartScale x_scale(const LineChart& chart) {
  if (chart.x) return *chart.x;
  ValueSpan xs;
  bool dots = false;
  for (const ChartPanel& p : chart.panels) {
    // A scatter in one panel gives room to all of them, as they share this scale.
    dots = dots || has_dots(p.series);
    for (const ChartSeries& s : p.series) {
      for (const auto& [x, y] : s.points) {
        // A point with one coordinate not finite is not drawn, so its other coordinate must not
        // widen the axis either.
        if (both_finite(x, y)) xs.take(x);
      }
    }
    for (const ChartMarker& m : p.markers) {
      if (both_finite(m.x, m.y)) xs.take(m.x);
    }
  }
  if (chart.mark) xs.take(chart.mark->x);
  // An empty span still holds infinities, so it is not padded but replaced by 0 to 1.
  if (!xs.empty() && dots) xs.pad();
  if (xs.empty()) xs = {0, 1};
  return round_axis(xs.low, xs.high);
}

ChartScale y_scale(const ChartPanel& panel) {
  if (panel.y) return *panel.y;
  ValueSpan ys;
  for (const ChartSeries& s : panel.series) {
    for (const auto& [x, y] : s.points) {
      if (both_finite(x, y)) ys.take(y);
    }
  }
  for (const ChartMarker& m : panel.markers) {
    if (both_finite(m.x, m.y)) ys.take(m.y);
  }
  if (!ys.empty() && has_dots(panel.series)) ys.pad();
  // Levels join after the padding because they have no dot that could be cut. Dots from 0 to 20
  // are padded to -1 to 21; a level at -10 then makes it -10 to 21, and the axis runs from -10 to
  // 25.
  for (const ChartLevel& l : panel.levels) ys.take(l.y);
  if (ys.empty()) ys = {0, 1};
  return round_axis(ys.low, ys.high);
}

// One centred line per line of `title`, the first larger and bold.
std::string title_svg(const std::string& title, double width) {
  std::string svg;
  double y = 26;
  std::size_t start = 0;
  for (bool first = true;; first = false) {
    const std::size_t nl = title.find('\n', start);
    // On the last line nl is npos, and the huge count that results is cut by substr to the rest of
    // the title. An empty title still gives one empty line.
    svg += text_element(width / 2, y, title.substr(start, nl - start), first ? 16 : 12, "middle",
                        first ? "bold" : "");
    y += kChartTitleRow;
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return svg;
}

// A panel's plot area and its scales.
struct PanelBox {
  // A reference, so the box must not outlive the chart it was made from.
  const ChartFrame& frame;
  double top, bottom;
  ChartScale xa, ya;
  // The scale's ends must differ, as both conversions divide by their distance. On the default
  // frame, 80 to 610 px, the value 10 on an axis from 0 to 40 lands at 212.5.
  double px(double x) const {
    return frame.left + (x - xa.low) / (xa.high - xa.low) * (frame.right - frame.left);
  }
  // top - bottom is negative, which turns the axis upwards: low lies on bottom, high on top.
  double py(double y) const { return bottom + (y - ya.low) / (ya.high - ya.low) * (top - bottom); }
};

// The clip, grid, tick labels, frame and vertical label of a panel.
std::string panel_axes(const PanelBox& b, const std::string& clip, const std::string& y_label) {
  const ChartFrame& f = b.frame;
  const double height = b.bottom - b.top;
  // A curve along an edge of the plot keeps its whole stroke.
  const double room = kClipRoom;
  // panel_curves refers to this id, so both must be given the same one.
  std::string svg = "<defs><clipPath id=\"" + clip + "\"><rect x=\"" + num(f.left - room) +
                    "\" y=\"" + num(b.top - room) + "\" width=\"" +
                    num(f.right - f.left + 2 * room) + "\" height=\"" + num(height + 2 * room) +
                    "\"/></clipPath></defs>\n";
  svg += "<g stroke=\"#d0d0d0\" stroke-width=\"1\">\n";
  for (double x : ticks(b.xa)) svg += line_element(b.px(x), b.top, b.px(x), b.bottom);
  for (double y : ticks(b.ya)) svg += line_element(f.left, b.py(y), f.right, b.py(y));
  svg += "</g>\n<g font-size=\"12\" fill=\"black\">\n";
  for (double x : ticks(b.xa)) {
    svg += text_element(b.px(x), b.bottom + 18, tick_text(b.xa, x), 12, "middle", "");
  }
  for (double y : ticks(b.ya)) {
    svg += text_element(f.left - 8, b.py(y) + 4, tick_text(b.ya, y), 12, "end", "");
  }
  svg += "</g>\n";
  svg += "<rect x=\"" + num(f.left) + "\" y=\"" + num(b.top) + "\" width=\"" +
         num(f.right - f.left) + "\" height=\"" + num(height) +
         "\" fill=\"none\" stroke=\"black\"/>\n";
  const double mid = (b.top + b.bottom) / 2;
  const double x = f.left - 56;
  svg += "<text x=\"" + num(x) + "\" y=\"" + num(mid) +
         "\" font-size=\"13\" text-anchor=\"middle\" transform=\"rotate(-90 " + num(x) + " " +
         num(mid) + ")\">" + escape_xml(y_label) + "</text>\n";
  return svg;
}

// A series as its path (broken where a point is not finite) and its dots.
std::string series_svg(const PanelBox& b, const ChartSeries& s) {
  std::string d;
  bool pen_down = false;
  for (const auto& [x, y] : s.points) {
    // A break lifts the pen, and the next finite point starts a new subpath with M. A finite point
    // between two breaks gives an M alone, which draws no line; it is seen only if the series has
    // dots.
    if (!both_finite(x, y)) {
      pen_down = false;
      continue;
    }
    d += pen_down ? " L" : (d.empty() ? "M" : " M");
    d += num(b.px(x)) + " " + num(b.py(y));
    pen_down = true;
  }
  // The path text is built for a scatter too, where it only tells whether there is a point to
  // draw.
  if (d.empty()) return "";
  std::string svg;
  if (!s.points_only) {
    // The width of 2 is repeated in series_style for the legend; change both together.
    svg += "<path d=\"" + d + "\"" + stroke(s.colour, 2, s.dashed, s.dash) + "/>\n";
  }
  if (!s.points_only && !s.dots) return svg;
  const char* radius = s.points_only ? "4.5" : "2.5";
  for (const auto& [x, y] : s.points) {
    if (both_finite(x, y)) svg += dot_svg(b.px(x), b.py(y), radius, s.colour);
  }
  return svg;
}

// Inside the plot area: the levels, the mark, the curves.
std::string panel_curves(const PanelBox& b, const std::string& clip, const ChartPanel& panel,
                         const std::optional<ChartMark>& mark) {
  const ChartFrame& f = b.frame;
  // SVG fills a path with black by default, so the group turns filling off for the curves; dots
  // set their own fill.
  std::string svg = "<g clip-path=\"url(#" + clip + ")\" fill=\"none\">\n";
  for (const ChartLevel& l : panel.levels) {
    svg += line_svg(f.left, b.py(l.y), f.right, b.py(l.y), kLevelStyle);
  }
  // The mark is drawn in every panel at the same x, under the curves.
  if (mark) svg += line_svg(b.px(mark->x), b.top, b.px(mark->x), b.bottom, kMarkStyle);
  for (const ChartSeries& s : panel.series) svg += series_svg(b, s);
  svg += "</g>\n";
  return svg;
}

// Each marker a ring, its label right of it (left near the right edge),
// every other one below.
std::string panel_markers(const PanelBox& b, const ChartPanel& panel) {
  std::string svg;
  for (std::size_t i = 0; i < panel.markers.size(); ++i) {
    const ChartMarker& m = panel.markers[i];
    // Skipped markers still count in i, so the labels after them keep their side above or below.
    if (!both_finite(m.x, m.y)) continue;
    const double x = b.px(m.x);
    const double y = b.py(m.y);
    svg += "<circle cx=\"" + num(x) + "\" cy=\"" + num(y) +
           "\" r=\"5\" fill=\"none\" stroke=\"black\" stroke-width=\"1.5\"/>\n";
    // Within 150 px of the right edge the label is turned to the left of its ring. Markers are
    // outside the clipped group, so rings and labels on the edge stay whole.
    const bool left = x > b.frame.right - 150;
    svg += text_element(left ? x - 8 : x + 8, i % 2 ? y + 18 : y - 8, m.label, 12,
                        left ? "end" : "start", m.bold ? "bold" : "");
  }
  if (!panel.note.empty()) {
    svg += text_element((b.frame.left + b.frame.right) / 2, (b.top + b.bottom) / 2, panel.note, 14,
                        "middle", "");
  }
  return svg;
}

// One legend row: a short line (a dot for a scatter) and its label.
std::string legend_row(double x, double y, const std::string& style, const std::string& label) {
  return line_svg(x, y, x + 30, y, style) + text_element(x + 38, y + 4, label, 12, "start", "");
}

std::string series_style(const ChartSeries& s) { return stroke(s.colour, 2, s.dashed, s.dash); }

// Beside the plot: the series, the levels' names, the mark's (first panel).
std::string legend_beside(const PanelBox& b, const ChartPanel& panel, const ChartMark* mark) {
  const double x = b.frame.right + 16;
  double y = b.top + 12;
  std::string svg;
  for (const ChartSeries& s : panel.series) {
    if (s.points_only) {
      svg += dot_svg(x + 15, y, "4.5", s.colour) +
             text_element(x + 38, y + 4, s.label, 12, "start", "");
    } else {
      svg += legend_row(x, y, series_style(s), s.label);
    }
    y += kLegendRow;
  }
  for (const ChartLevel& l : panel.levels) {
    svg += legend_row(x, y, kLevelStyle, l.label);
    y += kLegendRow;
  }
  // The mark is null for panels after the first, whose legend then ends with the levels.
  if (mark) svg += legend_row(x, y, kMarkStyle, mark->label);
  return svg;
}

// In a white box in the plot's upper right corner: the series.
std::string legend_inside(const PanelBox& b, const ChartPanel& panel) {
  if (panel.series.empty()) return "";
  std::size_t longest = 0;
  for (const ChartSeries& s : panel.series) longest = std::max(longest, s.label.size());
  const ChartFrame& f = b.frame;
  // An estimate of 7 px per byte of the longest label, plus 60 px for the sample line and margins:
  // 12 bytes give 144 px. Letters of several bytes make the box wider than needed. It stays 20 px
  // narrower than the plot.
  const double width = std::min(60 + 7.0 * static_cast<double>(longest), f.right - f.left - 20);
  const double x = f.right - width - 10;
  const double y = b.top + 10;
  std::string svg = "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(width) +
                    "\" height=\"" +
                    num(kLegendRow * static_cast<double>(panel.series.size()) + 10) +
                    "\" fill=\"white\" fill-opacity=\"0.9\" stroke=\"#808080\"/>\n";
  for (std::size_t i = 0; i < panel.series.size(); ++i) {
    // Rows are kLegendRow apart, the same step the box's height is computed from.
    svg += legend_row(x + 10, y + 15 + kLegendRow * static_cast<double>(i),
                      series_style(panel.series[i]), panel.series[i].label);
  }
  return svg;
}

}  // namespace

std::string line_chart_svg(const LineChart& chart) {
  const ChartFrame& f = chart.frame;
  const ChartScale xa = x_scale(chart);
  // Must agree with title_svg, which writes one more line than there are line breaks; otherwise
  // the first panel would not start clear of the title.
  std::size_t title_lines = 1;
  for (char c : chart.title) title_lines += c == '\n' ? 1 : 0;
  const double first_top = 20 + kChartTitleRow * static_cast<double>(title_lines) + 20;
  // With a title of two lines first_top is 76, and two panels of the default 230 px make the
  // document 76 + 2 * 290 + 10 = 666 px high.
  const double height =
      first_top + static_cast<double>(chart.panels.size()) * (f.panel + kChartGap) + 10;
  std::string svg = svg_start(f.width, height) + title_svg(chart.title, f.width);
  for (std::size_t k = 0; k < chart.panels.size(); ++k) {
    const ChartPanel& panel = chart.panels[k];
    const double top = first_top + static_cast<double>(k) * (f.panel + kChartGap);
    const PanelBox box{f, top, top + f.panel, xa, y_scale(panel)};
    // The panel's number keeps the ids apart within one document; two charts placed inline in the
    // same page would share them.
    const std::string clip = "panel-" + std::to_string(k);
    svg += panel_axes(box, clip, panel.y_label);
    // The panels share the horizontal axis, so its label is written once, 40 px under the last
    // panel and within the gap kept there.
    if (k + 1 == chart.panels.size()) {
      svg += text_element((f.left + f.right) / 2, box.bottom + 40, chart.x_label, 13, "middle", "");
    }
    svg += panel_curves(box, clip, panel, chart.mark);
    svg += panel_markers(box, panel);
    svg += f.legend_inside
               ? legend_inside(box, panel)
               : legend_beside(box, panel, chart.mark && k == 0 ? &*chart.mark : nullptr);
  }
  return svg + "</svg>\n";
}

}  // namespace zolv
