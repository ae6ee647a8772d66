/*
 * Holds a fixed table of horn runs with predicted and simulated levels, and answers how far the
 * two differed in runs like a given horn. A lookup selects runs by family and by the side of
 * kRevolvedRunSplitWl their diameter falls on, then folds each match into low and high bounds.
 */
#include "analysis/revolved_runs.h"

#include <algorithm>
#include <array>

namespace zolv {
namespace {

// doc/revolved_horns.md, "Runs": the designs of today's program (the
// projection's steps, the step below its margin and the 55-degree dual-mode
// horn it now refuses are left out); diameters at 10.4 GHz.
constexpr double kWl = 29.9792458 / 10.4;
// Apertures in cm are divided by kWl, so 7.2 cm is stored as 2.50 wavelengths.
constexpr std::array kRuns{
    RevolvedRun{"conical, aperture 7.2 cm, slant 17.27 cm, at 20°", HornFamily::kConical, 7.2 / kWl,
                -5.64, -6.24, -9.35, -11.23, -16.4},
    RevolvedRun{"conical, aperture 10.08 cm, 20°", HornFamily::kConical, 10.08 / kWl, -11.09,
                -12.14, -12.83, -9.50, -15.4},
    RevolvedRun{"corrugated, aperture 10.31 cm, 40 slots, 20°", HornFamily::kCorrugated,
                10.31 / kWl, -10.57, -10.99, -10.57, -10.66, -40.9},
    RevolvedRun{"dual-mode, aperture 10.08 cm, 20°, mode-matched step", HornFamily::kDualMode,
                10.08 / kWl, -10.53, -10.04, -9.96, -8.77, -21.8},
    RevolvedRun{"conical, aperture 3.65 cm, 60°", HornFamily::kConical, 3.65 / kWl, -11.49, -14.18,
                -14.31, -12.18, -20.2},
    RevolvedRun{"corrugated, aperture 3.73 cm, 2 slots, 60°", HornFamily::kCorrugated, 3.73 / kWl,
                -11.06, -14.18, -11.06, -8.43, -18.8},
    RevolvedRun{"dual-mode, aperture 4.12 cm, 52°, mode-matched step (k r 4.36)",
                HornFamily::kDualMode, 4.12 / kWl, -10.91, -12.68, -10.45, -7.28, -19.2},
    RevolvedRun{"dual-mode, aperture 4.68 cm, 45°, mode-matched step (k r 4.58)",
                HornFamily::kDualMode, 4.68 / kWl, -10.80, -11.43, -10.31, -7.40, -23.1},
};

void widen(double v, bool first, double* low, double* high) {
  *low = first ? v : std::min(*low, v);
  *high = first ? v : std::max(*high, v);
}

}  // namespace

std::span<const RevolvedRun> revolved_runs() { return kRuns; }

// When no run matches, the bounds keep their initial values and mean nothing, so look at count
// first.
RevolvedRunRange revolved_runs_like(HornFamily family, double diameter_wl) {
  RevolvedRunRange r;
  r.large = diameter_wl >= kRevolvedRunSplitWl;
  // A diameter exactly at the split counts as large, as it does for the runs below.
  for (const RevolvedRun& run : kRuns) {
    if (run.family != family || (run.diameter_wl >= kRevolvedRunSplitWl) != r.large) continue;
    const bool first = r.count++ == 0;
    // Simulated minus predicted: a negative bound means the simulation gave the lower level. The
    // cross bounds are of the simulated level itself.
    widen(run.h_simulated_db - run.h_predicted_db, first, &r.h_low_db, &r.h_high_db);
    widen(run.e_simulated_db - run.e_predicted_db, first, &r.e_low_db, &r.e_high_db);
    widen(run.cross_simulated_db, first, &r.cross_low_db, &r.cross_high_db);
  }
  return r;
}

}  // namespace zolv
