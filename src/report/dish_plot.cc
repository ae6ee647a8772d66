/*
 * Draws two SVG charts through line_chart_svg: efficiency factors against taper or S, and one
 * horn's figures against frequency. Both walk the same kFactors table, so a factor keeps its name,
 * colour and dash pattern in either chart. The first reduces the report's rows to one per x with
 * plotted() and derives its axis from the result; the second takes the band's points as they come
 * and turns absent figures into NaN.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "base/shortest_text.h"
#include "base/text.h"
#include "picture/line_chart.h"
#include "report/dish_chosen.h"
#include "report/dish_columns.h"
#include "report/dish_layouts.h"

namespace zolv {
namespace {

struct Factor {
  const char* name;
  // A pointer to member, so one loop can read each factor from an Efficiency without a branch per
  // name.
  float Efficiency::*field;
  const char* colour;
  // An empty pattern leaves the series' dashed flag false in both charts.
  const char* dash;
};

const Factor kFactors[] = {
    {"aperture", &Efficiency::aperture, "#000000", ""},
    {"spillover", &Efficiency::spillover, "#1f77b4", ""},
    {"illumination", &Efficiency::illumination, "#2ca02c", "6 3"},
    {"phase", &Efficiency::phase, "#d62728", "2 3"},
    {"polarisation", &Efficiency::polarisation, "#9467bd", "8 3 2 3"},
};

// The rows plotted, by x: in a scan the best candidate of each taper, else
// every row with a number.
std::vector<std::pair<double, std::size_t>> plotted(const DishReport& r) {
  std::map<double, std::size_t> best;
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    const DishRow& row = r.rows[i];
    // Rows kept here have an efficiency, which dish_svg relies on when it dereferences without
    // checking.
    if (!row.result.efficiency || !may_choose(row)) continue;
    const double x = r.taper_scan ? static_cast<double>(row.taper_db.value_or(0)) : row.s;
    const auto it = best.find(x);
    // Rows sharing an x compete on aperture efficiency, in S mode too; a tie keeps the earlier
    // row.
    if (it == best.end() ||
        row.result.efficiency->aperture > r.rows[it->second].result.efficiency->aperture) {
      best[x] = i;
    }
  }
  // The map iterates in ascending x, so dish_svg can take front() and back() as the axis limits.
  return {best.begin(), best.end()};
}

}  // namespace

std::string dish_svg(const DishReport& r) {
  const std::vector<std::pair<double, std::size_t>> points = plotted(r);
  double low = points.empty() ? 0 : points.front().first;
  double high = points.empty() ? 1 : points.back().first;
  // A single x gives no span to scale, so it is widened to both sides: S 0.2 becomes 0.15 to 0.25.
  if (!(high > low)) {
    low -= r.taper_scan ? 1 : 0.05;
    high += r.taper_scan ? 1 : 0.05;
  }
  const double tick = r.taper_scan ? (high - low > 10 ? 2 : 1) : (high - low > 0.5 ? 0.1 : 0.05);
  // S values are floats: 0.3f lies just above 0.3, not a tick beyond.
  low = std::floor(low / tick + 1e-4) * tick;
  // With S up to 0.3f and a tick of 0.05 the quotient is about 6.0000002; less 1e-4 it rounds up
  // to 6, ending the axis at 0.3 instead of 0.35.
  high = std::ceil(high / tick - 1e-4) * tick;

  LineChart chart;
  chart.title = "Efficiency in the dish: " + std::string(kind_name(r.geometry.kind)) + ", F/D " +
                shortest_text(r.reflector.f_over_d) + ", edge angle " +
                decimals_text(r.geometry.edge_deg, 2) + " deg";
  chart.x_label = r.taper_scan ? "design edge taper, dB (best horn of each taper)"
                               : "S of the first design plane";
  chart.x = ChartScale{low, high, tick, r.taper_scan ? -1 : 2};
  chart.frame = {760, 70, 590, 360, false};
  ChartPanel panel;
  panel.y_label = "efficiency";
  panel.y = ChartScale{0, 1, 0.1, 1};
  for (const Factor& f : kFactors) {
    ChartSeries s{f.name, {}, f.colour, *f.dash != '\0'};
    s.dash = f.dash;
    s.dots = false;
    for (const auto& [x, i] : points) {
      const float v = (*r.rows[i].result.efficiency).*f.field;
      // The y axis is fixed at 0 to 1, so values outside it are drawn on its edge.
      s.points.emplace_back(x, std::clamp(v, 0.f, 1.f));
    }
    panel.series.push_back(std::move(s));
  }
  for (const auto& [x, i] : points) {
    // A chosen row that plotted() dropped, say for a better one at the same taper, gets no marker.
    if (r.chosen != i) continue;
    const float e_ap = r.rows[i].result.efficiency->aperture;
    // The marker's height is clamped like the curve, but its label gives the unclamped value.
    panel.markers.push_back(
        {x, std::clamp(e_ap, 0.f, 1.f), "chosen, e_ap " + decimals_text(e_ap, 3), true});
  }
  if (points.empty()) panel.note = "no horn to choose has an efficiency";
  chart.panels.push_back(std::move(panel));
  return line_chart_svg(chart);
}

std::string dish_band_svg(const DishReport& r, const DishBand& b) {
  LineChart chart;
  // The title's lines fit the chart's width: the dish, the horn, its place.
  chart.title = dish_lines(r).front() + "\n" + band_lines(r, b).front() +
                "\nat each frequency in the same dish, the feed held " +
                decimals_text(b.feed_distance_cm, 2) + " cm from the focal point where " +
                shortest_text(b.design_ghz) + " GHz put it";
  chart.x_label = "Frequency (GHz)";
  // `of` picks one optional figure from a result. A missing one still adds a point, as NaN, so
  // every series has one entry per frequency.
  const auto series = [&b](const std::string& label, const std::string& colour, const auto& of) {
    ChartSeries s{label, {}, colour, false};
    for (const DishBandPoint& p : b.points) {
      const std::optional<float> v = of(p.result);
      s.points.emplace_back(p.freq_ghz, v ? *v : std::numeric_limits<double>::quiet_NaN());
    }
    return s;
  };
  ChartPanel factors{"Efficiency", {}, {}};
  for (const Factor& f : kFactors) {
    ChartSeries s = series(f.name, f.colour, [&f](const DishResult& x) {
      return x.efficiency ? std::optional<float>((*x.efficiency).*f.field) : std::nullopt;
    });
    s.dashed = *f.dash != '\0';
    s.dash = f.dash;
    factors.series.push_back(s);
  }
  // Only a dish that is not offset gets the blockage curve, drawn beside the factors.
  if (!is_offset(r)) {
    factors.series.push_back(
        series("blockage", "#8c564b", [](const DishResult& x) { return x.blockage; }));
  }
  chart.panels.push_back(factors);
  chart.panels.push_back(
      {"Dish directivity (dBi)",
       {series("directivity", "black", [](const DishResult& x) { return x.directivity_dbi; })},
       {}});
  // The two colours serve whichever pair applies: upper and lower rim for an offset dish, H and E
  // plane otherwise.
  const char* kFirst = "#1f77b4";
  const char* kSecond = "#d62728";
  chart.panels.push_back(
      is_offset(r)
          ? ChartPanel{"Rim illumination (dB)",
                       {series("upper rim", kFirst,
                               [](const DishResult& x) { return x.upper_rim_db; }),
                        series("lower rim", kSecond,
                               [](const DishResult& x) { return x.lower_rim_db; })},
                       {}}
          : ChartPanel{
                "Rim illumination (dB)",
                {series("H plane", kFirst, [](const DishResult& x) { return x.edge_h_db; }),
                 series("E plane", kSecond, [](const DishResult& x) { return x.edge_e_db; })},
                {}});
  chart.mark = ChartMark{b.design_ghz, "design " + shortest_text(b.design_ghz) + " GHz"};
  return line_chart_svg(chart);
}

}  // namespace zolv
