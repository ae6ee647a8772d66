#include "picture/pattern_plot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "picture/line_chart.h"

namespace zolv {
namespace {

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

bool both_finite(float a, float b) { return std::isfinite(a) && std::isfinite(b); }

}  // namespace

std::string pattern_plot_svg(std::string_view title, std::span<const PlotCurve> curves,
                             std::span<const PlotMarker> markers) {
  double amin = std::numeric_limits<double>::infinity();
  double amax = -amin;
  double lmin = amin;
  double lmax = -amin;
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
  if (!std::isfinite(amin)) {
    amin = 0, amax = 90, lmin = -40, lmax = 0;
  }
  const Range xr = angle_range(amin, amax);
  const Range yr = level_range(lmin, std::max(lmax, 0.0));

  LineChart chart;
  chart.title = std::string(title);
  chart.x_label = "Angle from axis (degrees)";
  chart.x = ChartScale{xr.low, xr.high, xr.tick};
  chart.frame = {800, 80, 770, 390, true};
  ChartPanel panel;
  panel.y_label = "Level (dB)";
  panel.y = ChartScale{yr.low, yr.high, yr.tick};
  for (const PlotCurve& c : curves) {
    ChartSeries s{c.label, {}, c.colour, c.dashed};
    s.dots = false;
    for (const auto& [deg, db] : c.points) {
      // Far below the plot the line is held just under its bottom edge, so a
      // null shows as a dip rather than a gap.
      const double shown = std::isfinite(db) ? std::max(static_cast<double>(db), yr.low - 5) : db;
      s.points.emplace_back(deg, shown);
    }
    panel.series.push_back(std::move(s));
  }
  for (const PlotMarker& m : markers) panel.markers.push_back({m.degrees, m.db, m.label});
  chart.panels.push_back(std::move(panel));
  return line_chart_svg(chart);
}

}  // namespace zolv
