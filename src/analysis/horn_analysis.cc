#include "analysis/horn_analysis.h"

#include <cmath>

#include "base/to_float.h"
#include "tables/grids.h"
#include "tables/horn_tables.h"
#include "tables/table_lookup.h"

namespace zolv {

PhaseCentre phase_centre(Plane plane, float s, float slant) {
  const bool h = plane == Plane::kH;
  const PhaseCentreTable& table = h ? h_plane_phase_centre() : e_plane_phase_centre();
  const float limit = h ? 0.55f : 0.35f;
  PhaseCentre p;
  p.ratio = table_lookup(0, s, table.s, table.ratio, table.count);
  p.length = to_float(static_cast<double>(p.ratio) * slant);
  p.known = !(s > limit);
  return p;
}

int row_window_start(float s) {
  // The quotient and product are kept wide: 0.125 / 0.025f is just below 5.
  if (s < 0.025f) return 1;
  if (s < 0.2f) return static_cast<int>(static_cast<double>(s) / static_cast<double>(0.025f));
  if (s < 0.9f) return static_cast<int>(static_cast<double>(s) * static_cast<double>(10.0f)) + 6;
  return 14;
}

AngleResult further_angle(const PatternTable& table, float s, float side, float wl, float g,
                          float degrees) {
  AngleResult r;
  const double theta = static_cast<double>(degrees) / kRad;
  r.u = to_float(static_cast<double>(side) / wl * std::sin(theta));
  r.first_row = row_window_start(s);
  std::array<float, 4> row_s{};
  for (int k = 0; k < 4; ++k) {
    const int row = r.first_row + k;
    row_s[static_cast<std::size_t>(k)] = pattern_row_s(row);
    r.row_amplitudes[static_cast<std::size_t>(k)] = table_lookup(
        0, r.u, analysis_u_grid(), table[static_cast<std::size_t>(row - 1)], kPatternColumns);
  }
  r.amp = table_lookup(0, s, row_s, r.row_amplitudes, 4);
  const double level = (1.0 + std::cos(theta)) * r.amp / 2.0;
  if (level > 0 && std::isfinite(level)) {
    const auto er = to_float(20.0 * std::log10(level));
    const auto spill = to_float(static_cast<double>(er) + g);
    if (std::isfinite(er) && std::isfinite(spill)) {
      r.er = er;
      r.spillover = spill;
    }
  }
  return r;
}

}  // namespace zolv
