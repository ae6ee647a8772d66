// The computations of the analysis of a designed horn: phase-centre
// displacement in each plane, and the edge taper and spillover level that a
// plane reaches at a further angle. Pure functions on the values read back
// from the horn list.
#ifndef ZOLV_ANALYSIS_HORN_ANALYSIS_H_
#define ZOLV_ANALYSIS_HORN_ANALYSIS_H_

#include <array>
#include <optional>

#include "design/design_setup.h"
#include "tables/pattern_tables.h"

namespace zolv {

// A value here is none when it is not a finite float (far outside the table).
struct PhaseCentre {
  std::optional<float> ratio;   // Lp/R
  std::optional<float> length;  // Lp, cm
};

// None above the largest s for which a phase centre is reported: 0.55 (H),
// 0.35 (E).
std::optional<PhaseCentre> phase_centre(Plane plane, float s, float slant);

// The pattern rows around s that an amplitude is read from.
inline constexpr int kWindowRows = 4;

// First of the four pattern rows around s (1 to 14).
int row_window_start(float s);

struct AngleResult {
  float u = 0;
  int first_row = 0;
  // Each none when the lookup has no finite value; then so is everything below.
  std::array<std::optional<float>, kWindowRows> row_amplitudes{};
  std::optional<float> amp;        // relative field amplitude at (u, s)
  std::optional<float> er;         // edge taper, dB; none when the logarithm has no value
  std::optional<float> spillover;  // Er + G, dBi
};

// The plane with pattern table `table`, phase error s and aperture side
// `side` (cm), at `degrees` from the axis.
AngleResult further_angle(const PatternTable& table, float s, float side, float wl, float g,
                          float degrees);

}  // namespace zolv

#endif  // ZOLV_ANALYSIS_HORN_ANALYSIS_H_
