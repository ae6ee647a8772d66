/*
 * Reads the horn tables for one plane, giving either its phase-centre displacement or its level at
 * an angle off the axis. For the level, angle and side become u, the four pattern rows around s
 * are each read at u, and those four amplitudes are then read across s. The obliquity factor and
 * the conversion to decibels come last, and a result that is not finite stays empty.
 */
#include "analysis/horn_analysis.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "base/to_float.h"
#include "tables/grids.h"
#include "tables/horn_tables.h"
#include "tables/table_lookup.h"

namespace zolv {

std::optional<PhaseCentre> phase_centre(Plane plane, float s, float slant) {
  const bool h = plane == Plane::kH;
  // The comparison is strict, so s equal to the limit still gets a value.
  if (s > (h ? 0.55f : 0.35f)) return std::nullopt;
  const PhaseCentreTable& table = h ? h_plane_phase_centre() : e_plane_phase_centre();
  PhaseCentre p;
  p.ratio = table_lookup(KeyOrder::kAscending, s, table.s, table.ratio);
  if (p.ratio) {
    const auto length = to_float(static_cast<double>(*p.ratio) * slant);
    if (std::isfinite(length)) p.length = length;
  }
  return p;
}

int row_window_start(float s) {
  // The quotient and product are kept wide: 0.125 / 0.025f is just below 5.
  if (s < 0.025f) return 1;
  if (s < 0.2f) return static_cast<int>(static_cast<double>(s) / static_cast<double>(0.025f));
  // s = 0.5 gives 5 + 6 = 11. 0.7f lies just under 0.7, so its product truncates to 6 and gives
  // 12, not 13.
  if (s < 0.9f) return static_cast<int>(static_cast<double>(s) * static_cast<double>(10.0f)) + 6;
  return 14;
}

AngleResult further_angle(const PatternTable& table, float s, float side, float wl, float g,
                          float degrees) {
  AngleResult r;
  const double theta = static_cast<double>(degrees) / kRad;
  r.u = to_float(static_cast<double>(side) / wl * std::sin(theta));
  r.first_row = row_window_start(s);
  std::array<float, kWindowRows> row_s{};
  std::array<float, kWindowRows> amplitudes{};
  for (int k = 0; k < kWindowRows; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const auto row = static_cast<std::size_t>(r.first_row - 1) + i;
    row_s[i] = pattern_s_grid()[row];
    r.row_amplitudes[i] = table_lookup(KeyOrder::kAscending, r.u, analysis_u_grid(), table[row]);
    // A row without a value (u far beyond the table) spoils the amplitude only
    // if the lookup across the window uses that row: NaN carries exactly that.
    amplitudes[i] = r.row_amplitudes[i].value_or(std::numeric_limits<float>::quiet_NaN());
  }
  r.amp = table_lookup(KeyOrder::kAscending, s, row_s, amplitudes);
  if (!r.amp) return r;
  const double level = (1.0 + std::cos(theta)) * *r.amp / 2.0;
  // A zero or negative amplitude has no logarithm: er and spillover then stay empty while amp
  // keeps its value.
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
