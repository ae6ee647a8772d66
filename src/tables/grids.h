// The s and u grids of the pattern tables, formed from the row and column
// numbers exactly as every user of the tables forms them.
#ifndef ZOLV_TABLES_GRIDS_H_
#define ZOLV_TABLES_GRIDS_H_

#include <array>

#include "tables/pattern_tables.h"

namespace zolv {

// s of pattern rows 1 to 17: 0.001; (I - 1) * 0.025f; (I - 7) * 0.1f,
// each product rounded to float.
const std::array<float, kPatternRows>& pattern_s_grid();

// u of columns 1 to 39 built by a running sum of 0.1f carried in double and
// rounded to float on use (the design's grid).
const std::array<float, kPatternColumns>& design_u_grid();

// u of columns 1 to 39 built by a float running sum rounded after every
// addition (the analysis's grid).
const std::array<float, kPatternColumns>& analysis_u_grid();

}  // namespace zolv

#endif  // ZOLV_TABLES_GRIDS_H_
