#include "analysis/design_result.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "analysis/exact_design.h"
#include "base/shortest_text.h"
#include "design/axial_length.h"
#include "design/horn_line.h"

namespace zolv {
namespace {

// Fixed decimals with a digit before the point, for messages.
std::string decimals(float v, int d) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", d, static_cast<double>(v));
  return buffer;
}

std::string plane_name(Plane p) { return std::string(1, upper_letter(p)) + "-plane"; }

void design_warnings(const DesignReport& report, const DesignRow& row,
                     std::vector<std::string>* warnings) {
  const DesignSetup& setup = report.run.setup;
  const std::string at = "S=" + shortest_text(row.s) + ": ";
  const float two_wl = 2 * setup.wl;
  for (Plane p : {setup.first, setup.second()}) {
    const PlaneValues v = plane_values(setup, row.design->horn, p);
    if (v.side < two_wl) {
      warnings->push_back(at + "the " + plane_name(p) + " aperture " + decimals(v.side, 3) +
                          " cm is under 2 wavelengths (" + decimals(two_wl, 3) +
                          " cm), where the aperture tables are not to be trusted");
    }
  }
  if (row.design->horn.g < 15) {
    warnings->push_back(at + "the gain " + decimals(row.design->horn.g, 2) +
                        " dBi is under 15 dBi, where the aperture tables are not to be trusted");
  }
  for (std::size_t k = 0; k < row.pairs.size(); ++k) {
    const AnglePair& pair = report.pairs[k];
    const std::array<std::pair<Plane, const AngleResult*>, 2> planes = {
        {{setup.first, &row.pairs[k].first}, {setup.second(), &row.pairs[k].second}}};
    for (const auto& [plane, result] : planes) {
      if (result->u <= kLastTabulatedU) continue;
      const float deg = pair.of(plane);
      warnings->push_back(at + "at " + shortest_text(deg) + " deg in the " + plane_name(plane) +
                          ", u = " + decimals(result->u, 3) +
                          " lies beyond the tables (u up to 3.8): the level is an extrapolation");
    }
  }
}

}  // namespace

DesignReport compute_designs(const HornRun& run, const std::vector<float>& s_values,
                             const std::vector<AnglePair>& pairs, DesignPlan plan) {
  DesignReport report;
  report.run = run;
  report.plan = plan;
  report.first_series = s_values.empty();
  report.pairs = pairs;
  report.warnings = run.warnings;
  const DesignSetup& setup = run.setup;

  std::vector<float> asked = s_values;
  std::optional<HornDesign> gain_horn;
  if (run.gain_dbi) {
    report.plan = DesignPlan::kOptimumGain;
    report.first_series = false;
    gain_horn = gain_design(run);
    asked = {gain_horn ? gain_horn->horn.s1 : 0.0f};
  } else if (asked.empty()) {
    for (int i = 1; i <= kFirstSeriesPoints; ++i) asked.push_back(first_series_s(i));
  }

  for (float s : asked) {
    DesignRow row;
    row.s = s;
    if (report.plan == DesignPlan::kOptimumGain) {
      row.design = gain_horn;
      row.unsolved = gain_miss_text(run);
      if (!row.unsolved.empty()) report.warnings.push_back(row.unsolved);
    } else if (plan == DesignPlan::kExact) {
      const ExactDesign exact = exact_design(setup, s);
      row.design = exact.design;
      row.unsolved = exact_miss_text(setup, exact);
      if (!row.unsolved.empty())
        report.warnings.push_back("S=" + shortest_text(s) + ": " + row.unsolved);
    } else {
      row.design = design_for_s(run, s);
    }
    if (row.design) {
      const HornRecord& h = row.design->horn;
      row.stored = stored_horn(h);
      const HornRecord& k = row.stored;
      row.axial_length = axial_length(setup, h);
      row.centre_first = phase_centre(setup.first, k.s1, k.r1);
      row.centre_second = phase_centre(setup.second(), k.s2, k.r2);
      for (const AnglePair& p : pairs) {
        row.pairs.push_back(
            {further_angle(*setup.plane_tables[0], k.s1, k.d1, setup.wl, k.g, p.of(setup.first)),
             further_angle(*setup.plane_tables[1], k.s2, k.d2, setup.wl, k.g,
                           p.of(setup.second()))});
      }
      design_warnings(report, row, &report.warnings);
    }
    report.rows.push_back(std::move(row));
  }
  return report;
}

}  // namespace zolv
