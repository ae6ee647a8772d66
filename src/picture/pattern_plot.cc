/*
 * Draws level against angle as an SVG plot on a fixed canvas. One pass over curves and markers
 * finds the extremes, which become round axis ranges; these then turn degrees and dB into pixels
 * for what follows. Grid and frame are drawn first, then the curves, clipped to the plot, then the
 * markers, and the legend last so that it stays readable on top.
 */
#include "picture/pattern_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "picture/svg_text.h"

namespace zolv {
namespace {

// Plot area inside an 800 x 520 canvas; the title sits above it.
constexpr double kPlotWidth = 800;
constexpr double kPlotHeight = 520;
constexpr double kPlotLeft = 80;
constexpr double kPlotRight = 770;
constexpr double kPlotTop = 70;
constexpr double kPlotBottom = 460;
// Levels this far below the top of the plot are clipped.
constexpr double kPlotLowestSpan = 40;

struct Range {
  double low = 0;
  double high = 0;
  double tick = 0;
};

// Ticks of 1, 2, 5, 10, 15, 30 ... so that about six to twelve fit.
double angle_tick(double span) {
  // Takes the first step that needs at most 12 intervals: a span of 90 rules out 5 (18 intervals)
  // and gets 10 (9 intervals). Spans above 1080 fall through to 180.
  const double ticks[] = {1, 2, 5, 10, 15, 30, 45, 90};
  for (double t : ticks) {
    if (span / t <= 12) return t;
  }
  return 180;
}

Range angle_range(double low, double high) {
  // A single angle, or a reversed range, gets 10 degrees so that x_of does not divide by zero.
  if (!(high > low)) high = low + 10;
  Range r;
  r.tick = angle_tick(high - low);
  r.low = std::floor(low / r.tick) * r.tick;
  r.high = std::ceil(high / r.tick) * r.tick;
  return r;
}

Range level_range(double low, double high) {
  Range r;
  // A peak a few hundredths above a round level does not add a row.
  r.high = std::ceil((high - 0.1) / 5) * 5;
  // Not more than 40 dB are shown, however deep the data: a lowest level of -63.2 rounds to -70
  // and is then raised to -40 under a top of 0.
  r.low = std::max(std::floor(low / 10) * 10, r.high - kPlotLowestSpan);
  // At least 20 dB are shown, so a nearly flat curve is not blown up.
  r.low = std::min(r.low, r.high - 20);
  r.tick = r.high - r.low > 30 ? 10 : 5;
  // Makes the span a whole number of ticks. From -30 to 5 is 35 dB with a tick of 10, so four
  // ticks are used and low moves to -35.
  r.low = r.high - std::ceil((r.high - r.low) / r.tick) * r.tick;
  return r;
}

double x_of(const Range& r, double degrees) {
  return kPlotLeft + (degrees - r.low) / (r.high - r.low) * (kPlotRight - kPlotLeft);
}
// Subtracts from the bottom edge because SVG y grows downwards. A level under the range lands
// below the plot, where the clip hides the curve.
double y_of(const Range& r, double db) {
  return kPlotBottom - (db - r.low) / (r.high - r.low) * (kPlotBottom - kPlotTop);
}

bool both_finite(float a, float b) { return std::isfinite(a) && std::isfinite(b); }

}  // namespace

std::string pattern_plot_svg(std::string_view title, std::span<const PlotCurve> curves,
                             std::span<const PlotMarker> markers) {
  double amin = std::numeric_limits<double>::infinity();
  double amax = -amin;
  double lmin = amin;
  double lmax = -amin;
  // A pair counts only if both numbers are finite, so the four limits are set together and
  // checking amin alone shows whether there was data.
  auto take = [&](float deg, float db) {
    if (!both_finite(deg, db)) return;
    amin = std::min(amin, static_cast<double>(deg));
    amax = std::max(amax, static_cast<double>(deg));
    lmin = std::min(lmin, static_cast<double>(db));
    lmax = std::max(lmax, static_cast<double>(db));
  };
  for (const PlotCurve& c : curves) {
    for (const auto& [deg, db] : c.points) take(deg, db);
  }
  for (const PlotMarker& m : markers) take(m.degrees, m.db);
  // With nothing to plot, the frame is still drawn, over 0 to 90 degrees and -40 to 0 dB.
  if (!std::isfinite(amin)) {
    amin = 0, amax = 90, lmin = -40, lmax = 0;
  }
  const Range xr = angle_range(amin, amax);
  // The top is never below 0 dB, even when the highest level is lower.
  const Range yr = level_range(lmin, std::max(lmax, 0.0));

  std::string svg = svg_start(kPlotWidth, kPlotHeight);
  svg += "<defs><clipPath id=\"plot-area\"><rect x=\"" + num(kPlotLeft) + "\" y=\"" +
         num(kPlotTop) + "\" width=\"" + num(kPlotRight - kPlotLeft) + "\" height=\"" +
         num(kPlotBottom - kPlotTop) + "\"/></clipPath></defs>\n";

  // Title: one centred line per line of `title`.
  {
    double y = 26;
    std::string_view rest = title;
    bool first = true;
    // Runs at least once, even for an empty title. Baselines fall at 26, 44 and 62 px, so three
    // lines fit above the plot's top edge at 70.
    while (true) {
      const std::size_t nl = rest.find('\n');
      const std::string_view line = rest.substr(0, nl);
      svg += text_element(kPlotWidth / 2, y, line, first ? 16 : 12, "middle", first ? "bold" : "");
      first = false;
      y += 18;
      if (nl == std::string_view::npos) break;
      rest.remove_prefix(nl + 1);
    }
  }

  // Grid and tick labels.
  svg += "<g stroke=\"#d0d0d0\" stroke-width=\"1\">\n";
  // The slack of 1e-9 guards the last grid line against rounding in the repeated sum.
  for (double a = xr.low; a <= xr.high + 1e-9; a += xr.tick) {
    svg += line_element(x_of(xr, a), kPlotTop, x_of(xr, a), kPlotBottom);
  }
  for (double l = yr.low; l <= yr.high + 1e-9; l += yr.tick) {
    svg += line_element(kPlotLeft, y_of(yr, l), kPlotRight, y_of(yr, l));
  }
  svg += "</g>\n<g font-size=\"12\" fill=\"black\">\n";
  for (double a = xr.low; a <= xr.high + 1e-9; a += xr.tick) {
    svg += text_element(x_of(xr, a), kPlotBottom + 18, num(a), 12, "middle", "");
  }
  for (double l = yr.low; l <= yr.high + 1e-9; l += yr.tick) {
    svg += text_element(kPlotLeft - 8, y_of(yr, l) + 4, num(l), 12, "end", "");
  }
  svg += "</g>\n";
  svg += "<rect x=\"" + num(kPlotLeft) + "\" y=\"" + num(kPlotTop) + "\" width=\"" +
         num(kPlotRight - kPlotLeft) + "\" height=\"" + num(kPlotBottom - kPlotTop) +
         "\" fill=\"none\" stroke=\"black\"/>\n";
  svg += text_element((kPlotLeft + kPlotRight) / 2, kPlotBottom + 42, "Angle from axis (degrees)",
                      13, "middle", "");
  svg += "<text x=\"22\" y=\"" + num((kPlotTop + kPlotBottom) / 2) +
         "\" font-size=\"13\" text-anchor=\"middle\" transform=\"rotate(-90 22 " +
         num((kPlotTop + kPlotBottom) / 2) + ")\">Level (dB)</text>\n";

  // Curves, broken where a level has no value.
  svg += "<g clip-path=\"url(#plot-area)\" fill=\"none\" stroke-width=\"2\">\n";
  // A pair that is not finite lifts the pen, so the curve resumes with a new M after the gap. A
  // curve without a finite pair leaves d empty and draws no path, though it keeps its legend row.
  for (const PlotCurve& c : curves) {
    std::string d;
    bool pen_down = false;
    for (const auto& [deg, db] : c.points) {
      if (!both_finite(deg, db)) {
        pen_down = false;
        continue;
      }
      // Far below the plot the line is held just under its bottom edge, so a
      // null shows as a dip rather than a gap.
      const double shown = std::max(static_cast<double>(db), yr.low - 5);
      // With the bottom at -40, a level of -80 is held at -45, about 49 px under the edge and
      // hidden by the clip.
      d += pen_down ? " L" : (d.empty() ? "M" : " M");
      d += num(x_of(xr, deg)) + " " + num(y_of(yr, shown));
      pen_down = true;
    }
    if (d.empty()) continue;
    svg += "<path d=\"" + d + "\" stroke=\"" + escape_xml(c.colour) + "\"";
    if (c.dashed) svg += " stroke-dasharray=\"8 5\"";
    svg += "/>\n";
  }
  svg += "</g>\n";

  // Markers with their labels.
  // Labels alternate above and below their markers, so that two markers close
  // together keep readable labels.
  for (std::size_t i = 0; i < markers.size(); ++i) {
    const PlotMarker& m = markers[i];
    // A skipped marker still uses up its index, so above or below depends on the position in
    // `markers`, not on how many were drawn. Circles lie outside the clip group, so one on the
    // plot's edge stays whole.
    if (!both_finite(m.degrees, m.db)) continue;
    const double x = x_of(xr, m.degrees);
    const double y = y_of(yr, m.db);
    svg += "<circle cx=\"" + num(x) + "\" cy=\"" + num(y) +
           "\" r=\"5\" fill=\"none\" stroke=\"black\" stroke-width=\"1.5\"/>\n";
    svg += text_element(x + 8, i % 2 ? y + 18 : y - 8, m.label, 12, "start", "");
  }

  // Legend in the upper right corner of the plot.
  if (!curves.empty()) {
    const double row = 20;
    // The width is estimated at 7 px per byte of the longest label plus 60 for the line sample and
    // margins: 10 bytes give 130 px, with the box starting at x = 630. Letters of several bytes in
    // UTF-8 only make it wider, up to the cap of 670.
    std::size_t longest = 0;
    for (const PlotCurve& c : curves) longest = std::max(longest, c.label.size());
    const double width =
        std::min(60 + 7.0 * static_cast<double>(longest), kPlotRight - kPlotLeft - 20);
    const double x = kPlotRight - width - 10;
    const double y = kPlotTop + 10;
    svg += "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(width) +
           "\" height=\"" + num(row * static_cast<double>(curves.size()) + 10) +
           "\" fill=\"white\" fill-opacity=\"0.9\" stroke=\"#808080\"/>\n";
    for (std::size_t i = 0; i < curves.size(); ++i) {
      // Rows are 20 px apart, matching the box height of 20 per curve plus 10.
      const double ly = y + 15 + row * static_cast<double>(i);
      svg += "<line x1=\"" + num(x + 10) + "\" y1=\"" + num(ly) + "\" x2=\"" + num(x + 40) +
             "\" y2=\"" + num(ly) + "\" stroke=\"" + escape_xml(curves[i].colour) +
             "\" stroke-width=\"2\"";
      if (curves[i].dashed) svg += " stroke-dasharray=\"8 5\"";
      svg += "/>\n";
      svg += text_element(x + 48, ly + 4, curves[i].label, 12, "start", "");
    }
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace zolv
