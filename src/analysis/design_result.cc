#include "analysis/design_result.h"

#include "design/axial_length.h"
#include "design/horn_line.h"

namespace zolv {

PlaneValues plane_values(const DesignSetup& setup, const HornRecord& horn, Plane plane) {
  if (plane == setup.first) return {horn.s1, horn.d1, horn.alpha1, horn.r1};
  return {horn.s2, horn.d2, horn.alpha2, horn.r2};
}

DesignReport compute_designs(const HornRun& run, const std::vector<float>& s_values,
                             const std::vector<AnglePair>& pairs) {
  DesignReport report;
  report.run = run;
  report.first_series = s_values.empty();
  report.pairs = pairs;
  const DesignSetup& setup = run.setup;

  std::vector<std::pair<float, std::optional<float>>> asked;  // (S, u1)
  if (s_values.empty()) {
    for (int i = 1; i <= kFirstSeriesPoints; ++i) {
      asked.emplace_back(first_series_s(i), first_series_u(setup, i));
    }
  } else {
    for (float s : s_values) asked.emplace_back(s, further_s_u(run, s));
  }

  for (const auto& [s, u1] : asked) {
    DesignRow row;
    row.s = s;
    row.design = design_at(run, u1, s);
    if (row.design) {
      const HornRecord& h = row.design->horn;
      row.stored = stored_horn(h);
      const HornRecord& k = row.stored;
      row.axial_length = axial_length(setup, h);
      row.centre_first = phase_centre(setup.first, k.s1, k.r1);
      row.centre_second = phase_centre(setup.second(), k.s2, k.r2);
      for (const AnglePair& p : pairs) {
        const bool e_first = setup.first == Plane::kE;
        const float deg1 = e_first ? p.e_deg : p.h_deg;
        const float deg2 = e_first ? p.h_deg : p.e_deg;
        row.pairs.push_back(
            {further_angle(*setup.plane_tables[0], k.s1, k.d1, setup.wl, k.g, deg1),
             further_angle(*setup.plane_tables[1], k.s2, k.d2, setup.wl, k.g, deg2)});
      }
      row.verdict = horn_verdict(setup, *row.design);
      if (row.verdict.ok()) row.flags = design_flags(setup, *row.design);
    }
    report.rows.push_back(std::move(row));
  }
  return report;
}

}  // namespace zolv
