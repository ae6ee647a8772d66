// The layouts of `zolv pattern`: the levels of both planes as CSV or JSON,
// the plot, and the cut file.
#ifndef ZOLV_REPORT_PATTERN_LAYOUTS_H_
#define ZOLV_REPORT_PATTERN_LAYOUTS_H_

#include <string>

#include "analysis/pattern_report.h"

namespace zolv {

// degrees,h_db,e_db,h_integral_db,e_integral_db: one row per angle of the
// wider plane, the tables' levels and the integral's; a tables' cell is empty
// past its plane's widest tabulated angle or where the level has no value.
std::string pattern_csv(const PatternReport& r);
std::string pattern_json(const PatternReport& r);
// Both planes, the wanted edge taper marked at the two design angles.
std::string pattern_svg(const PatternReport& r);
// The integral's field (feed_cuts) at the step, co- and cross-polar with
// their phase: what `zolv dish --pattern` reads and a designed horn in the
// dish integrates.
std::string pattern_cut(const PatternReport& r);

// The flag of a gap with its figures: "H plane at the design angle ...".
std::string level_gap_warning(const LevelGap& gap);

}  // namespace zolv

#endif  // ZOLV_REPORT_PATTERN_LAYOUTS_H_
