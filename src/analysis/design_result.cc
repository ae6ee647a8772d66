/*
 * Builds one report row for each S value, in the order asked. plan_design solves the S; a solved
 * design is then analysed at the asked angles and given its verdict, and flags if that is ok. An
 * unsolved S keeps its row, with the reason and default values.
 */
#include "analysis/design_result.h"

#include "analysis/chosen_design.h"
#include "analysis/exact_design.h"
#include "design/axial_length.h"
#include "design/horn_line.h"

namespace zolv {

DesignReport compute_designs(const HornRun& run, const std::vector<float>& s_values,
                             const std::vector<AnglePair>& pairs, DesignPlan plan) {
  DesignReport report;
  report.run = run;
  report.plan = plan;
  report.first_series = s_values.empty();
  report.pairs = pairs;
  const DesignSetup& setup = run.setup;

  std::vector<float> asked = s_values;
  if (run.gain_dbi) {
    // Set before plan_design runs: that call, the loop and design_flags read report.plan, not the
    // argument.
    report.plan = DesignPlan::kOptimumGain;
    report.first_series = false;
    asked = {plan_design(run, 0, report.plan).s};
  } else if (asked.empty()) {
    for (int i = 1; i <= kFirstSeriesPoints; ++i) asked.push_back(first_series_s(i));
  }

  for (float s : asked) {
    DesignRow row;
    row.s = s;
    PlannedDesign planned = plan_design(run, s, report.plan);
    row.design = planned.design;
    row.unsolved = std::move(planned.unsolved);
    row.exact_miss = planned.exact_miss;
    if (row.design) {
      const HornRecord& h = row.design->horn;
      row.stored = stored_horn(h);
      const HornRecord& k = row.stored;
      // Uses the horn as solved, while the phase centres and angle results read the stored one.
      row.axial_length = axial_length(setup, h);
      row.centre_first = phase_centre(setup.first, k.s1, k.r1);
      row.centre_second = phase_centre(setup.second(), k.s2, k.r2);
      for (const AnglePair& p : pairs) {
        // For a pair of E 20, H 30 degrees, first is at 20 when E designs first, at 30 when H
        // does.
        row.pairs.push_back(
            {further_angle(*setup.plane_tables[0], k.s1, k.d1, setup.wl, k.g, p.of(setup.first)),
             further_angle(*setup.plane_tables[1], k.s2, k.d2, setup.wl, k.g,
                           p.of(setup.second()))});
      }
      row.verdict = horn_verdict(setup, *row.design);
      if (row.verdict.ok()) row.flags = design_flags(setup, *row.design, report.plan);
    }
    report.rows.push_back(std::move(row));
  }
  return report;
}

}  // namespace zolv
