// The per-design values of `zolv design` as named columns, shared by the CSV
// and the table layouts, so both list the same values under the same units.
#ifndef ZOLV_REPORT_DESIGN_COLUMNS_H_
#define ZOLV_REPORT_DESIGN_COLUMNS_H_

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/design_result.h"

namespace zolv {

inline constexpr int kDesignPair = -1;
inline constexpr int kDesignAnglesPair = -2;

struct DesignColumn {
  std::string key;      // CSV header: at1_edge_taper_e_db
  std::string heading;  // table heading: "Er E dB"
  int decimals = 0;     // in the table
  bool in_table = true;
  // Index of the angle pair, kDesignPair for a value of the design itself,
  // kDesignAnglesPair for its levels at the design angles.
  int pair = kDesignPair;
  // The value in a solved row, or nothing where it does not exist (the
  // design-angle levels of a design that is not a horn).
  std::function<std::optional<float>(const DesignRow&)> value;
};

// The columns of the two planes in the order given (each plane's S, aperture,
// flare angle, slant length and phase centre), then gain, spillover level and
// axial length, each plane's level at its design angle and the larger miss of
// the wanted taper, then for each angle pair each plane's angle, level and
// spillover level.
std::vector<DesignColumn> design_columns(const DesignReport& report, Plane first, Plane second);

}  // namespace zolv

#endif  // ZOLV_REPORT_DESIGN_COLUMNS_H_
