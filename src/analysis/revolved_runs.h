// What openEMS said of the aperture model of horns of revolution: the runs in
// doc/revolved_horns.md of horns as the program designs them today (λ/30,
// quarter model, 10.4 GHz), each with its predicted and simulated levels at
// its design angle and its simulated 45-degree cross-polar peak. A design
// looks up the runs of its family and size to say how far the model was off
// for them; the runs fall in two sizes, under and over kRevolvedRunSplitWl
// across.
#ifndef ZOLV_ANALYSIS_REVOLVED_RUNS_H_
#define ZOLV_ANALYSIS_REVOLVED_RUNS_H_

#include <span>

#include "design/circular_horn.h"

namespace zolv {

struct RevolvedRun {
  const char* row;  // the start of its row in the page's table
  HornFamily family;
  double diameter_wl;
  double h_predicted_db, h_simulated_db;
  double e_predicted_db, e_simulated_db;
  double cross_simulated_db;  // 45-degree plane's peak
};

std::span<const RevolvedRun> revolved_runs();

inline constexpr double kRevolvedRunSplitWl = 2;  // aperture diameter

// The ranges of simulated minus predicted level in each plane and of the
// simulated cross-polar over the runs like a horn; none when count is 0.
struct RevolvedRunRange {
  bool large = false;  // the runs over kRevolvedRunSplitWl across
  int count = 0;
  double h_low_db = 0, h_high_db = 0;
  double e_low_db = 0, e_high_db = 0;
  double cross_low_db = 0, cross_high_db = 0;
};

// The runs of `family` on the same side of kRevolvedRunSplitWl as a horn
// `diameter_wl` across.
RevolvedRunRange revolved_runs_like(HornFamily family, double diameter_wl);

}  // namespace zolv

#endif  // ZOLV_ANALYSIS_REVOLVED_RUNS_H_
