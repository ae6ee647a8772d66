// The standard guide of a frequency, for a comparison of feed families given
// no guide: the rectangular guide whose TE10 cut-off lies nearest f / 1.5
// (the middle of the 1.25 to 1.9 times cut-off that rectangular guides are
// used over) with f below its next mode's cut-off; the circular guide whose
// single-mode band, TE11 to TM01, f sits nearest the geometric middle of,
// with 5 % to spare at either end.
#ifndef ZOLV_TABLES_BAND_GUIDES_H_
#define ZOLV_TABLES_BAND_GUIDES_H_

#include <optional>

#include "tables/circular_guides.h"
#include "tables/waveguides.h"

namespace zolv {

std::optional<NamedGuide> rectangular_guide_for(double freq_ghz);
std::optional<CircularGuide> circular_guide_for(double freq_ghz);

}  // namespace zolv

#endif  // ZOLV_TABLES_BAND_GUIDES_H_
