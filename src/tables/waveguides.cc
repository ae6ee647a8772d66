/*
 * Turns a typed guide name or a menu option into inner sizes from one constant table, and works
 * out cut-off and guide wavelength from plain numbers. Both lookups end in the same linear search
 * by WR number. A typed name is reduced to its digits and rebuilt from them, so "wr-90" comes back
 * as "WR90", while a menu entry keeps its own label.
 */
#include "tables/waveguides.h"

#include <array>
#include <cctype>
#include <cmath>
#include <limits>

namespace zolv {
namespace {

struct Guide {
  int number;  // WR number: the inner width in hundredths of an inch
  float a;     // cm
  float b;     // cm
};

// Inner sizes in inches times 2.54, as floats. The dialogue's menu takes its
// sizes from here, so these floats are in its numbers.
constexpr std::array<Guide, 29> kGuides = {{
    {2300, 58.42f, 29.21f},    {2100, 53.34f, 26.67f},    {1800, 45.72f, 22.86f},
    {1500, 38.1f, 19.05f},     {1150, 29.21f, 14.605f},   {975, 24.765f, 12.3825f},
    {770, 19.558f, 9.779f},    {650, 16.51f, 8.255f},     {510, 12.954f, 6.477f},
    {430, 10.922f, 5.461f},    {340, 8.636f, 4.318f},     {284, 7.2136f, 3.4036f},
    {229, 5.8166f, 2.9083f},   {187, 4.75488f, 2.21488f}, {159, 4.0386f, 2.0193f},
    {137, 3.48488f, 1.57988f}, {112, 2.84988f, 1.26238f}, {90, 2.286f, 1.016f},
    {75, 1.905f, 0.9525f},     {62, 1.57988f, 0.78994f},  {51, 1.2954f, 0.6477f},
    {42, 1.0668f, 0.4318f},    {34, 0.8636f, 0.4318f},    {28, 0.7112f, 0.3556f},
    {22, 0.56896f, 0.28448f},  {19, 0.47752f, 0.23876f},  {15, 0.37592f, 0.18796f},
    {12, 0.30988f, 0.15494f},  {10, 0.254f, 0.127f},
}};

struct MenuEntry {
  const char* name;
  int number;  // of the EIA guide whose size it is
};

// Every number here must also be in kGuides, because menu_guide uses the search result without a
// null check.
constexpr std::array<MenuEntry, kMenuGuides> kMenu = {{
    {"WR62", 62},
    {"WR75", 75},
    {"WR90", 90},
    {"WR64", 34},
    {"WR22", 22},
}};

// The pointer refers into the constant table, so it stays valid; null means the number is not
// listed.
const Guide* guide_of(int number) {
  for (const Guide& g : kGuides) {
    if (g.number == number) return &g;
  }
  return nullptr;
}

}  // namespace

std::optional<NamedGuide> find_guide(std::string_view name) {
  // The length test comes first so that both letters and one further character exist. The casts
  // matter because toupper is undefined for negative char values.
  if (name.size() < 3 || std::toupper(static_cast<unsigned char>(name[0])) != 'W' ||
      std::toupper(static_cast<unsigned char>(name[1])) != 'R') {
    return std::nullopt;
  }
  name.remove_prefix(2);
  if (name.front() == '-') name.remove_prefix(1);
  // At most four digits keeps the number within 9999, so the int cannot overflow. A leading zero
  // is refused, or "WR090" would pass as 90. A second dash fails the digit test below.
  if (name.empty() || name.size() > 4 || name.front() == '0') return std::nullopt;
  int number = 0;
  for (char c : name) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  const Guide* g = guide_of(number);
  if (g == nullptr) return std::nullopt;
  return NamedGuide{"WR" + std::to_string(number), g->a, g->b};
}

std::string guide_names() {
  std::string names;
  for (const Guide& g : kGuides) {
    if (!names.empty()) names += ' ';
    names += "WR" + std::to_string(g.number);
  }
  return names;
}

NamedGuide menu_guide(int option) {
  // Option 0 wraps to a huge index and option 6 gives index 5; at() throws std::out_of_range for
  // both.
  const MenuEntry& m = kMenu.at(static_cast<std::size_t>(option - 1));
  const Guide* g = guide_of(m.number);
  return NamedGuide{m.name, g->a, g->b};
}

double cutoff_ghz(double side, double light_cm_per_ns) { return light_cm_per_ns / (2 * side); }

double guide_wavelength(double wl, double a) {
  const double r = wl / (2 * a);
  // The negated test also catches a NaN ratio, and keeps a ratio of exactly 1 from dividing by
  // zero. With wl 3 and a 2.286, r is 0.6562 and the result 3.9755.
  if (!(r < 1)) return std::numeric_limits<double>::quiet_NaN();
  return wl / std::sqrt(1 - r * r);
}

}  // namespace zolv
