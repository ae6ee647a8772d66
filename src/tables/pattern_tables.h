// The two built-in normalised radiation-pattern tables of a pyramidal horn
// aperture: 17 rows (phase-error parameter s) by 39 columns (u = 0 to 3.8).
// Each element is the float nearest to the four-decimal tabulated figure,
// a linear amplitude relative to the largest value of its row.
#ifndef ZOLV_TABLES_PATTERN_TABLES_H_
#define ZOLV_TABLES_PATTERN_TABLES_H_

#include <array>

namespace zolv {

inline constexpr int kPatternRows = 17;
inline constexpr int kPatternColumns = 39;

// Indexed [row - 1][column - 1]: rows and columns are numbered from 1 in the
// engineering notation used everywhere else.
using PatternTable = std::array<std::array<float, kPatternColumns>, kPatternRows>;

const PatternTable& h_plane_pattern();  // cosine aperture distribution
const PatternTable& e_plane_pattern();  // uniform aperture distribution

}  // namespace zolv

#endif  // ZOLV_TABLES_PATTERN_TABLES_H_
