/*
 * Draws how far the predictions of the finished cases lie from the simulation, over the design
 * angle. Each finished case adds one point to each of four series: the level's difference in
 * either plane, and one gain difference at both angles. The level pair and the gain pair then get
 * a panel each.
 */
#include "report/sweep_map.h"

#include "picture/line_chart.h"

namespace zolv {

std::string sweep_map_svg(const SweepOutcome& outcome, const std::string& plan_name) {
  ChartSeries h{"H plane", {}, "#1f77b4", false};
  ChartSeries e{"E plane", {}, "#d62728", false};
  ChartSeries gain_h{"at the H angle", {}, "#1f77b4", false};
  ChartSeries gain_e{"at the E angle", {}, "#d62728", false};
  for (ChartSeries* s : {&h, &e, &gain_h, &gain_e}) s->points_only = true;
  for (const CaseOutcome& c : outcome.cases) {
    if (c.state != CaseState::kDone) continue;
    const CaseFigures& f = c.figures;
    // Sign as in the title: -10 predicted and -10.37 simulated give 0.37, more taper than
    // predicted. A level without a value makes this NaN, and the point still goes in.
    h.points.emplace_back(f.h_design_deg, double{f.h_predicted_db} - f.h_simulated_db);
    e.points.emplace_back(f.e_design_deg, double{f.e_predicted_db} - f.e_simulated_db);
    // The gain belongs to the horn, not a plane: drawn at both of its angles.
    const double gain = double{f.predicted_gain_db} - f.directivity_dbi;
    gain_h.points.emplace_back(f.h_design_deg, gain);
    gain_e.points.emplace_back(f.e_design_deg, gain);
  }
  LineChart chart;
  // h holds one point a finished case, so its size is the number of designs.
  chart.title = "Where the tables hold: " + std::to_string(h.points.size()) + " designs of " +
                plan_name +
                "\npredicted minus simulated (openEMS): a level above 0 is more taper than "
                "predicted, a gain above 0 less directivity";
  chart.x_label = "Design angle (deg)";
  chart.panels.push_back({"Level at the design angle (dB)", {h, e}, {{0, "the tables exact"}}});
  chart.panels.push_back(
      {"Gain minus directivity (dB)", {gain_h, gain_e}, {{0, "the tables exact"}}});
  return line_chart_svg(chart);
}

}  // namespace zolv
