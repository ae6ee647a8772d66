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

struct PhaseCentre {
  bool known = false;  // false above the limit of the plane's table
  float ratio = 0;     // Lp/R
  float length = 0;    // Lp, cm
};

// Largest s for which a phase centre is reported: 0.55 (H), 0.35 (E).
PhaseCentre phase_centre(Plane plane, float s, float slant);

// First of the four pattern rows around s (1 to 14).
int row_window_start(float s);

struct AngleResult {
  float u = 0;
  int first_row = 0;
  std::array<float, 4> row_amplitudes{};
  float amp = 0;                   // relative field amplitude at (u, s)
  std::optional<float> er;         // edge taper, dB; none when the logarithm has no value
  std::optional<float> spillover;  // Er + G, dBi
};

// The plane with pattern table `table`, phase error s and aperture side
// `side` (cm), at `degrees` from the axis.
AngleResult further_angle(const PatternTable& table, float s, float side, float wl, float g,
                          float degrees);

}  // namespace zolv

#endif  // ZOLV_ANALYSIS_HORN_ANALYSIS_H_
