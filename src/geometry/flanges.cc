#include "geometry/flanges.h"

#include <cctype>

namespace zolv {
namespace {

// Holes at (±x, ±y); a zero coordinate gives the pair on the other axis.
std::vector<FlangeHole> four(double x, double y, double d) {
  std::vector<FlangeHole> h;
  for (double sx : {1.0, -1.0}) {
    for (double sy : {1.0, -1.0}) {
      if ((x == 0 && sx < 0) || (y == 0 && sy < 0)) continue;
      h.push_back({sx * x, sy * y, d});
    }
  }
  return h;
}

std::vector<FlangeHole> join(std::initializer_list<std::vector<FlangeHole>> sets) {
  std::vector<FlangeHole> all;
  for (const auto& s : sets) all.insert(all.end(), s.begin(), s.end());
  return all;
}

// The round flanges' alignment: on the screw circle at 45°, a pair of pin
// holes Ø 1.613 at 45° and 225°, and a pair of holes Ø 1.555 for the pressed
// pins at 135° and 315°.
std::vector<FlangeHole> pins(double at) {
  return {{at, at, 1.613}, {-at, -at, 1.613}, {-at, at, 1.555}, {at, -at, 1.555}};
}

// Sources (see the notes collected with the project): S1 SPINNER TD-00077
// issue G (2018) as transcribed; S2 a reference app's flange drawings. Where
// they disagree the row takes S1 and says so.
std::vector<Flange> make_table() {
  constexpr std::string_view kRoundNote =
      "thickness not found (UG-383/U's taken); 4-40 clearance holes of UG-383/U";
  return {
      // S2; screws 4-40 on a 14.29 circle, pins at (±5.05, ±5.05).
      {"UG-387/U",
       {10, 12},
       true,
       true,
       19.05,
       19.05,
       6.35,
       join({four(7.14, 0, 2.85), four(0, 7.14, 2.85), pins(5.05)}),
       kRoundNote},
      // S2, as UG-387/U.
      {"UG-385/U",
       {15},
       true,
       true,
       19.05,
       19.05,
       6.35,
       join({four(7.14, 0, 2.85), four(0, 7.14, 2.85), pins(5.05)}),
       kRoundNote},
      // S1 (S2: OD 28.85); screws on a 23.81 circle, pins of S2's layout.
      {"UG-383/U",
       {19, 22},
       true,
       true,
       28.58,
       28.58,
       6.35,
       join({four(11.91, 0, 2.85), four(0, 11.91, 2.85), pins(8.42)}),
       "pin hole diameters of UG-387/U"},
      // S1; screw positions from its 23.81 circle.
      {"UG-381/U",
       {28},
       false,
       true,
       28.58,
       28.58,
       6.35,
       join({four(11.91, 0, 2.85), four(0, 11.91, 2.85)}),
       ""},
      // S1.
      {"UBR320", {28}, false, false, 19.1, 19.1, 2.8, four(6.35, 6.73, 3.0), ""},
      // S1, S2.
      {"UG-599/U", {28}, true, false, 19.05, 19.05, 4.75, four(6.35, 6.73, 2.95), ""},
      // S1 (S2 repeats its WR-42 sheet).
      {"UBR260", {34}, true, false, 22.1, 22.1, 4.1, four(7.5, 7.9, 3.0), ""},
      // S1.
      {"UBR220", {42}, false, false, 22.4, 22.4, 4.1, four(8.13, 8.51, 3.0), ""},
      // S1 (S2: 22.41, Ø 2.946).
      {"UG-595/U", {42}, true, false, 22.22, 22.22, 4.78, four(8.13, 8.51, 2.95), ""},
      // S1 (S2: 31.00, Ø 3.658).
      {"UBR180", {51}, true, false, 30.1, 30.1, 4.1, four(10.29, 11.25, 4.0), ""},
      // S1.
      {"UBR140", {62}, false, false, 33.3, 33.3, 4.8, four(12.62, 12.14, 4.0), ""},
      // S1, S2.
      {"UG-419/U", {62}, true, false, 33.35, 33.35, 3.18, four(12.62, 12.14, 3.66), ""},
      // S1, S2.
      {"UBR120", {75}, true, false, 38.1, 38.1, 4.1, four(13.21, 14.25, 3.66), ""},
      // S1, S2 (S2: Ø 4.255).
      {"UBR100", {90}, false, false, 41.4, 41.4, 4.1, four(15.49, 16.26, 4.17), ""},
      // S1.
      {"UG-39/U", {90}, true, false, 41.28, 41.28, 4.06, four(15.49, 16.26, 4.29), ""},
      // S1; S2 47.75.
      {"UBR84", {112}, false, false, 47.8, 47.8, 6.4, four(17.17, 18.72, 4.17), ""},
      // S1.
      {"UG-51/U", {112}, true, false, 47.63, 47.63, 6.35, four(17.17, 18.72, 4.29), ""},
      // S1, the CPR rows' thickness from the MIL equivalent; S2's CPR-137,
      // 159 and 187 drawings agree within 0.05 mm.
      {"CPR-90F",
       {90},
       false,
       false,
       53.18,
       40.48,
       6.35,
       join({four(21.03, 7.94, 4.29), four(7.94, 14.68, 4.29)}),
       ""},
      {"CPR-112F",
       {112},
       false,
       false,
       63.5,
       44.5,
       6.35,
       join({four(24.2, 7.95, 4.29), four(9.53, 16.26, 4.29)}),
       ""},
      {"CPR-137F",
       {137},
       true,
       false,
       68.26,
       49.21,
       6.35,
       join({four(27.79, 7.94, 5.03), four(11.11, 18.26, 5.03)}),
       ""},
      {"CPR-159F",
       {159},
       true,
       false,
       80.95,
       61.91,
       9.65,
       join({four(32.33, 9.52, 6.53), four(12.7, 22.23, 6.53)}),
       ""},
      {"CPR-187F",
       {187},
       true,
       false,
       88.9,
       63.5,
       9.65,
       join({four(35.92, 11.11, 6.55), four(14.29, 23.22, 6.55)}),
       ""},
      {"CPR-229F",
       {229},
       true,
       false,
       98.43,
       69.85,
       9.65,
       join({four(41.15, 12.7, 6.53), four(27.18, 26.67, 6.53), four(0, 26.67, 6.53)}),
       "the two centre holes of the long sides are the transcriber's inference"},
      {"CPR-284F",
       {284},
       true,
       false,
       114.3,
       76.2,
       9.65,
       join({four(48.62, 14.68, 6.55), four(32.53, 29.57, 6.55), four(0, 29.57, 6.55)}),
       "the two centre holes of the long sides are the transcriber's inference"},
  };
}

std::string folded(std::string_view name) {
  std::string s;
  for (char c : name) {
    if (c == '-' || c == '/' || c == ' ') continue;
    s.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  return s;
}

}  // namespace

std::span<const Flange> flange_table() {
  static const std::vector<Flange> table = make_table();
  return table;
}

const Flange* find_flange(std::string_view name) {
  const std::string key = folded(name);
  for (const Flange& f : flange_table()) {
    if (folded(f.name) == key) return &f;
  }
  return nullptr;
}

const Flange* standard_flange(int number) {
  for (const Flange& f : flange_table()) {
    if (f.standard && f.fits(number)) return &f;
  }
  return nullptr;
}

std::string flange_names() {
  std::string names;
  for (const Flange& f : flange_table()) {
    names += std::string(f.name) + ", ";
  }
  return names.substr(0, names.size() - 2);
}

}  // namespace zolv
