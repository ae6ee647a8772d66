// The standard rectangular waveguides that `--guide` names: EIA WR
// designations with their true inner sizes, WR-2300 down to WR-10.
#ifndef ZOLV_TABLES_GUIDE_TABLE_H_
#define ZOLV_TABLES_GUIDE_TABLE_H_

#include <optional>
#include <string>
#include <string_view>

namespace zolv {

struct NamedGuide {
  std::string name;  // "WR90"
  float a = 0;       // inner width, cm
  float b = 0;       // inner height, cm
};

// "WR90", "WR-90", "wr90": the guide, or nothing for a name not in the table.
std::optional<NamedGuide> find_guide(std::string_view name);

// Every name of the table, largest guide first, for help texts.
std::string guide_names();

}  // namespace zolv

#endif  // ZOLV_TABLES_GUIDE_TABLE_H_
