// The layouts of a horn of revolution's results: its design (table, CSV,
// JSON with the wall and the slots), its pattern (CSV, JSON, SVG, cut
// file), its band, and the words and codes of its flags.
#ifndef ZOLV_REPORT_CIRCULAR_LAYOUTS_H_
#define ZOLV_REPORT_CIRCULAR_LAYOUTS_H_

#include <string>
#include <vector>

#include "analysis/circular_design.h"
#include "analysis/circular_pattern_report.h"

namespace zolv {

// One code a flag, as JSON lists them ("small_aperture"...).
std::vector<std::string> circular_flag_codes(const CircularDesign& d);
// One warning a flag, with its figures.
std::vector<std::string> circular_warnings(const CircularDesign& d);

std::string circular_design_table(const CircularDesign& d);
std::string circular_design_csv(const CircularDesign& d);
std::string circular_design_json(const CircularDesign& d);

// degrees,h_db,h_phase_deg,e_db,e_phase_deg,d45_db,d45_cross_db from 0 to
// 180 degrees at the step.
std::string circular_pattern_csv(const CircularPatternReport& r);
std::string circular_pattern_json(const CircularPatternReport& r);
// The H, E and 45-degree planes' co-polar and the 45-degree cross-polar to
// 90 degrees, the taper marked at the design angle.
std::string circular_pattern_svg(const CircularPatternReport& r);
// The cuts the dish integrates (feed_cuts), as the pyramidal horn's.
std::string circular_pattern_cut(const CircularPatternReport& r);

std::string circular_band_table(const CircularDesign& d, const std::vector<CircularBandPoint>& b);
std::string circular_band_csv(const std::vector<CircularBandPoint>& b);
std::string circular_band_json(const CircularDesign& d, const std::vector<CircularBandPoint>& b);

}  // namespace zolv

#endif  // ZOLV_REPORT_CIRCULAR_LAYOUTS_H_
