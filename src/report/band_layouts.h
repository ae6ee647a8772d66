// The layouts of `zolv band`: one built horn across a band as an aligned
// table, CSV, JSON and an SVG chart of the level at the design angles, the
// taper's angles and the gain against frequency.
#ifndef ZOLV_REPORT_BAND_LAYOUTS_H_
#define ZOLV_REPORT_BAND_LAYOUTS_H_

#include <string>
#include <vector>

#include "analysis/band_sweep.h"
#include "design/horn_run.h"

namespace zolv {

// The guide's state as the CSV and JSON code it ("propagating", ...) and as
// a table's note (empty when propagating).
const char* guide_code(GuideState g);
const char* guide_words(GuideState g);

std::string band_table(const BandReport& r);
// freq_ghz,guide,s_h,s_e,level_h_db,level_e_db,taper_angle_h_deg,
// taper_angle_e_deg,gain_dbi,phase_centre_h_cm,phase_centre_e_cm,flags: an
// empty cell where a value does not exist; flags separated by spaces.
std::string band_csv(const BandReport& r);
std::string band_json(const BandReport& r);
std::string band_svg(const BandReport& r);

// The band's warnings: each flag with the frequencies other than the design's
// it holds at (the design's flags are the design's warnings), and the
// frequencies where the guide is below cut-off or overmoded.
std::vector<std::string> band_warnings(const BandReport& r);

}  // namespace zolv

#endif  // ZOLV_REPORT_BAND_LAYOUTS_H_
