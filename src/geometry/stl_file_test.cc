#include "geometry/stl_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "geometry/horn_shell.h"

namespace zolv {
namespace {

using Vec = std::array<float, 3>;
struct Facet {
  Vec normal;
  std::array<Vec, 3> p;
};

std::vector<Facet> read_stl(const std::string& bytes) {
  std::uint32_t n = 0;
  std::memcpy(&n, bytes.data() + 80, 4);  // little-endian hosts only, as the test machines are
  EXPECT_EQ(bytes.size(), 84 + 50 * static_cast<std::size_t>(n));
  std::vector<Facet> f(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    const char* at = bytes.data() + 84 + 50 * static_cast<std::size_t>(i);
    std::memcpy(&f[i].normal, at, 12);
    std::memcpy(f[i].p.data(), at + 12, 36);
  }
  return f;
}

// The solid as designed, independent of how the shell is cut into rings:
// inside every outer wall (the inner walls moved out by the wall along their
// normals, and the flange), and not inside the horn's cavity.
struct Solid {
  double a, b, big_a, big_b, length, guide, wall;
  bool flange;
  double margin, thickness;

  double slope(bool h) const { return ((h ? big_a : big_b) - (h ? a : b)) / (2 * length); }
  double inner_half(bool h, double z) const {
    const double w = (h ? a : b) / 2;
    return z <= guide ? w : w + (z - guide) * slope(h);
  }
  double outer_half(bool h, double z) const {
    const double w = (h ? a : b) / 2;
    const double s = slope(h);
    double half = std::max(w + wall, w + (z - guide) * s + wall * std::sqrt(1 + s * s));
    if (flange && z <= thickness) half = w + wall + margin;
    return half;
  }
  double top() const { return guide + length; }
  bool contains(double x, double y, double z) const {
    if (z < 0 || z > top()) return false;
    if (std::fabs(x) > outer_half(true, z) || std::fabs(y) > outer_half(false, z)) return false;
    return !(std::fabs(x) < inner_half(true, z) && std::fabs(y) < inner_half(false, z));
  }
  double volume() const {  // Simpson's rule on the cross-section area
    const int n = 200000;
    const double h = top() / n;
    auto area = [&](double z) {
      return 4 * (outer_half(true, z) * outer_half(false, z) -
                  inner_half(true, z) * inner_half(false, z));
    };
    double sum = area(0) + area(top());
    for (int i = 1; i < n; ++i) sum += area(i * h) * (i % 2 ? 4 : 2);
    return sum * h / 3;
  }
};

struct ShellCase {
  const char* name;
  HornGeometry g;
  ShellOptions o;
};

// Its name, where a case is printed (the test list, a failure).
void PrintTo(const ShellCase& c, std::ostream* os) { *os << c.name; }

class StlFileTest : public ::testing::TestWithParam<ShellCase> {};

TEST_P(StlFileTest, ClosedOutwardShellOfTheDesignedShape) {
  const ShellCase& c = GetParam();
  HornShell shell;
  ASSERT_TRUE(make_horn_shell(c.g, c.o, &shell).ok());
  const std::string bytes = stl_file(shell, "zolv horn");
  EXPECT_EQ(bytes.substr(0, 9), "zolv horn");
  const std::vector<Facet> facets = read_stl(bytes);
  ASSERT_FALSE(facets.empty());

  // Every edge is shared by exactly two triangles, which run it in opposite
  // directions (one consistent orientation).
  std::map<std::pair<Vec, Vec>, int> directed;
  for (const Facet& f : facets) {
    for (int k = 0; k < 3; ++k) ++directed[{f.p[k], f.p[(k + 1) % 3]}];
  }
  for (const auto& [edge, n] : directed) {
    EXPECT_EQ(n, 1) << "edge used twice in one direction";
    EXPECT_EQ(directed.count({edge.second, edge.first}), 1u) << "open edge";
  }

  const Solid s{10.0 * c.g.a,
                10.0 * c.g.b,
                10.0 * c.g.aperture_h,
                10.0 * c.g.aperture_e,
                10.0 * c.g.flare_length,
                10.0 * c.g.guide_length,
                c.o.wall,
                c.o.flange,
                c.o.flange_margin,
                c.o.flange_thickness};
  // Normals point out of the material: just outside along the normal is
  // empty space, just inside is wall.
  double volume = 0;
  for (const Facet& f : facets) {
    const auto& [p0, p1, p2] = f.p;
    const double eps = 1e-3;
    double cen[3], out[3], in[3];
    for (int i = 0; i < 3; ++i) {
      cen[i] = (static_cast<double>(p0[i]) + p1[i] + p2[i]) / 3;
      out[i] = cen[i] + eps * f.normal[i];
      in[i] = cen[i] - eps * f.normal[i];
    }
    EXPECT_FALSE(s.contains(out[0], out[1], out[2])) << cen[0] << " " << cen[1] << " " << cen[2];
    EXPECT_TRUE(s.contains(in[0], in[1], in[2])) << cen[0] << " " << cen[1] << " " << cen[2];
    volume += (static_cast<double>(p0[0]) *
                   (static_cast<double>(p1[1]) * p2[2] - static_cast<double>(p1[2]) * p2[1]) -
               static_cast<double>(p0[1]) *
                   (static_cast<double>(p1[0]) * p2[2] - static_cast<double>(p1[2]) * p2[0]) +
               static_cast<double>(p0[2]) *
                   (static_cast<double>(p1[0]) * p2[1] - static_cast<double>(p1[1]) * p2[0])) /
              6;
  }
  EXPECT_NEAR(volume, s.volume(), 1e-3 * s.volume());

  // The inner aperture is the designed one: the innermost corners at the top.
  float top = 0;
  for (const Facet& f : facets) {
    for (const Vec& p : f.p) top = std::max(top, p[2]);
  }
  EXPECT_FLOAT_EQ(top, static_cast<float>(s.top()));
  float inner_x = 1e9f, inner_y = 1e9f;
  for (const Facet& f : facets) {
    for (const Vec& p : f.p) {
      if (p[2] == top) {
        inner_x = std::min(inner_x, std::fabs(p[0]));
        inner_y = std::min(inner_y, std::fabs(p[1]));
      }
    }
  }
  EXPECT_FLOAT_EQ(2 * inner_x, 10 * c.g.aperture_h);
  EXPECT_FLOAT_EQ(2 * inner_y, 10 * c.g.aperture_e);
}

// An E-first design of WR90 at 10 GHz (A 7.8, B 5.5 cm, 8.4 cm long), the
// same with a flange, and one flaring in the H plane only.
INSTANTIATE_TEST_SUITE_P(
    Shells, StlFileTest,
    ::testing::Values(
        ShellCase{"Plain", {2.286f, 1.016f, 7.8f, 5.5f, 8.4f, 20, 25, 3.98f}, {2, false, 10, 4}},
        ShellCase{"Flange", {2.286f, 1.016f, 7.8f, 5.5f, 8.4f, 20, 25, 3.98f}, {2, true, 10, 4}},
        ShellCase{
            "HOnly", {2.286f, 1.016f, 7.8f, 1.016f, 8.4f, 20, 0, 3.98f}, {1.5f, false, 10, 4}}),
    [](const ::testing::TestParamInfo<ShellCase>& info) { return info.param.name; });

TEST(HornShellTest, RefusesShapesThatCannotBeMade) {
  const HornGeometry g{2.286f, 1.016f, 7.8f, 5.5f, 8.4f, 20, 25, 3.98f};
  HornShell shell;
  EXPECT_FALSE(make_horn_shell(g, {0, false, 10, 4}, &shell).ok());
  EXPECT_FALSE(make_horn_shell(g, {2, true, 0, 4}, &shell).ok());
  HornGeometry short_guide = g;
  short_guide.guide_length = 0.3f;  // 3 mm: shorter than a 4 mm flange
  EXPECT_FALSE(make_horn_shell(short_guide, {2, true, 10, 4}, &shell).ok());
  EXPECT_TRUE(make_horn_shell(short_guide, {2, false, 10, 4}, &shell).ok());
  HornGeometry shrinking = g;
  shrinking.aperture_e = 0.5f;
  EXPECT_FALSE(make_horn_shell(shrinking, {2, false, 10, 4}, &shell).ok());
}

}  // namespace
}  // namespace zolv
