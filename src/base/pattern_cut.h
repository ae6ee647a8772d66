// A pattern cut as levels in dB on ascending angles, and the two readings
// every command takes of one: the level at an angle and the angle at which
// the level first crosses a given one. A level that is not a number (no
// value there) breaks the cut: no step across it is read.
#ifndef ZOLV_BASE_PATTERN_CUT_H_
#define ZOLV_BASE_PATTERN_CUT_H_

#include <vector>

namespace zolv {

// The level at `at`, linear in dB between the two angles around it; NaN
// outside the cut.
double level_at(const std::vector<double>& deg, const std::vector<double>& db, double at);

// The first angle at which the level goes from at or above `level` to below
// it, linear in dB between the two steps; NaN when it never does. A step at
// the level itself is where the level is crossed; one that only touches it
// and rises again is no crossing.
double first_crossing(const std::vector<double>& deg, const std::vector<double>& db, double level);

}  // namespace zolv

#endif  // ZOLV_BASE_PATTERN_CUT_H_
