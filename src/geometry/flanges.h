// The standard waveguide flanges a horn can be made with: one table of their
// nominal dimensions (outline, thickness, bolt and alignment-pin holes), in
// mm, with the origin at the guide's centre, x along the broad wall a and y
// along the narrow wall b. The values are nominal, from secondary sources
// that sometimes disagree; anything machined must be checked against the
// mating flange's drawing.
#ifndef ZOLV_GEOMETRY_FLANGES_H_
#define ZOLV_GEOMETRY_FLANGES_H_

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace zolv {

struct FlangeHole {
  double x = 0;  // centre, mm
  double y = 0;
  double diameter = 0;
};

struct Flange {
  std::string_view name;        // "UG-39/U"
  std::array<int, 2> guides{};  // WR numbers of the guides it fits; 0 for none

  bool standard = false;  // the guide's usual cover flange, taken by default
  bool round = false;     // a disc of diameter `width`, else a rectangle
  double width = 0;       // along x (a), mm
  double height = 0;      // along y (b), mm
  double thickness = 0;   // mm
  std::vector<FlangeHole> holes;
  std::string_view note;  // what is inferred rather than found, or ""

  bool fits(int wr) const { return wr != 0 && (guides[0] == wr || guides[1] == wr); }
};

// Every flange of the table, smallest guide first.
std::span<const Flange> flange_table();

// The flange named `name` as in the table, ignoring case, '-', '/' and
// spaces ("UG-39/U", "ug39u", "CPR-90F"); nullptr when there is none.
const Flange* find_flange(std::string_view name);

// The standard flange of guide WR`number`; nullptr for a guide the table has
// no flange for.
const Flange* standard_flange(int number);

// The names of the table, for help texts.
std::string flange_names();

}  // namespace zolv

#endif  // ZOLV_GEOMETRY_FLANGES_H_
