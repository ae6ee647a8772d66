#include "geometry/flanges.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "geometry/horn_shell.h"
#include "geometry/stl_file.h"
#include "tables/waveguides.h"

namespace zolv {
namespace {

double area(const std::vector<Point2>& p) {
  double s = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Point2& q = p[(i + 1) % p.size()];
    s += p[i].x * q.y - q.x * p[i].y;
  }
  return std::fabs(s) / 2;
}

// Volume of a binary STL, and whether every edge is met once each way.
double closed_volume(const std::string& stl, bool* closed) {
  std::uint32_t n = 0;
  std::memcpy(&n, stl.data() + 80, 4);
  using Vec = std::array<float, 3>;
  std::map<std::pair<Vec, Vec>, int> edges;
  double v = 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    std::array<Vec, 3> p;
    std::memcpy(p.data(), stl.data() + 84 + 50 * static_cast<std::size_t>(i) + 12, 36);
    for (int k = 0; k < 3; ++k) ++edges[{p[k], p[(k + 1) % 3]}];
    const auto d = [&](int k, int c) { return static_cast<double>(p[k][c]); };
    v += (d(0, 0) * (d(1, 1) * d(2, 2) - d(1, 2) * d(2, 1)) -
          d(0, 1) * (d(1, 0) * d(2, 2) - d(1, 2) * d(2, 0)) +
          d(0, 2) * (d(1, 0) * d(2, 1) - d(1, 1) * d(2, 0))) /
         6;
  }
  *closed = true;
  for (const auto& [e, count] : edges) {
    *closed = *closed && count == 1 && edges.count({e.second, e.first}) == 1;
  }
  return v;
}

// Every flange of the table on a horn of each guide it fits: a closed STL
// whose flange adds its plate, the outline less the holes and the walls it
// meets, to the bare horn's volume.
TEST(FlangeTable, EveryFlangeMakesAClosedSolidOfItsPlatesVolume) {
  for (const Flange& f : flange_table()) {
    for (int wr : f.guides) {
      if (wr == 0) continue;
      SCOPED_TRACE(std::string(f.name) + " on WR" + std::to_string(wr));
      const std::optional<NamedGuide> guide = find_guide("WR" + std::to_string(wr));
      ASSERT_TRUE(guide.has_value());
      const HornGeometry g{guide->a, guide->b, 4 * guide->a, 4 * guide->b, 5 * guide->a, 20, 15, 3};
      ShellOptions o;
      HornShell bare;
      ASSERT_TRUE(make_horn_shell(g, o, &bare).ok());
      o.standard = &f;
      HornShell flanged;
      const Status s = make_horn_shell(g, o, &flanged);
      ASSERT_TRUE(s.ok()) << s.message();
      bool closed = false;
      const double with = closed_volume(stl_file(flanged, "flanged"), &closed);
      EXPECT_TRUE(closed);
      const double without = closed_volume(stl_file(bare, "bare"), &closed);
      double plate = area(outline_polygon(f));
      for (const FlangeHole& h : f.holes) plate -= area(hole_polygon(h));
      const Ring& walls = flanged.outer.front();
      plate -= 4 * walls.hx * walls.hy;
      EXPECT_NEAR(with - without, plate * f.thickness, 1e-5 * with);
    }
  }
}

TEST(FlangeTable, FindsFlangesByNameAndTheStandardOneByGuide) {
  struct Case {
    const char* name;
    const char* found;  // nullptr: none
  } cases[] = {{"UG-39/U", "UG-39/U"}, {"ug39u", "UG-39/U"},    {"cpr-90f", "CPR-90F"},
               {"UBR100", "UBR100"},   {"UG-39", nullptr},      {"plate", nullptr},
               {"", nullptr},          {"CPR-284F", "CPR-284F"}};
  for (const Case& c : cases) {
    const Flange* f = find_flange(c.name);
    EXPECT_EQ(f == nullptr ? "none" : std::string(f->name), c.found == nullptr ? "none" : c.found)
        << c.name;
  }
  struct Standard {
    int wr;
    const char* name;
  } standards[] = {{10, "UG-387/U"},  {12, "UG-387/U"},  {28, "UG-599/U"}, {90, "UG-39/U"},
                   {137, "CPR-137F"}, {284, "CPR-284F"}, {340, nullptr},   {0, nullptr}};
  for (const Standard& c : standards) {
    const Flange* f = standard_flange(c.wr);
    EXPECT_EQ(f == nullptr ? std::string("none") : std::string(f->name),
              c.name == nullptr ? std::string("none") : std::string(c.name))
        << c.wr;
  }
}

// A wall that would be cut by the flange's holes, or stand out of its
// outline, is refused; one just short of that makes a closed solid.
TEST(FlangeTable, RefusesWallsThatTheFlangeCannotHold) {
  const HornGeometry g{2.286f, 1.016f, 7.8f, 5.5f, 8.4f, 20.5f, 16.25f, 3.98f};
  struct Case {
    const char* flange;
    float wall;
    const char* refusal;  // "" when made
  } cases[] = {
      {"CPR-90F", 7, ""},       // guide's outer walls to y = 12.08, holes from 12.535
      {"CPR-90F", 8, "holes"},  // to y = 13.08
      {"UG-39/U", 9, ""},       // to x = 20.43, the outline's edge at 20.64
      {"UG-39/U", 9.5f, "stand out"},
  };
  for (const Case& c : cases) {
    ShellOptions o;
    o.standard = find_flange(c.flange);
    o.wall = c.wall;
    HornShell shell;
    const Status s = make_horn_shell(g, o, &shell);
    EXPECT_EQ(s.ok(), *c.refusal == 0) << c.flange << " " << c.wall << ": " << s.message();
    EXPECT_NE(s.message().find(c.refusal), std::string::npos) << s.message();
    if (s.ok()) {  // the tight ones still close
      bool closed = false;
      closed_volume(stl_file(shell, "tight"), &closed);
      EXPECT_TRUE(closed) << c.flange << " " << c.wall;
    }
  }
}

}  // namespace
}  // namespace zolv
