#include "geometry/revolved_files.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <numbers>
#include <string>

#include "circular_horns.h"

namespace zolv {
namespace {

using Vec = std::array<float, 3>;

// Each family's STL is closed and every edge meets one other facet in the
// opposite direction (a manifold turned consistently); its volume is the
// section's Pappus volume less what the 96 flat wedges cut off (positive:
// the facets face out).
TEST(RevolvedFilesTest, StlIsAClosedManifoldOfThePappusVolume) {
  for (HornFamily family : {HornFamily::kConical, HornFamily::kDualMode, HornFamily::kCorrugated}) {
    SCOPED_TRACE(static_cast<int>(family));
    RevolvedOptions o;
    o.guide_length_cm = 3;
    o.plate = family != HornFamily::kConical;
    RevolvedShell shell;
    ASSERT_TRUE(make_revolved_shell(fixture_horn(family), o, &shell).ok());
    const std::string stl = revolved_stl_file(shell, "test horn");
    std::uint32_t n = 0;
    std::memcpy(&n, stl.data() + 80, 4);
    ASSERT_EQ(stl.size(), 84 + 50 * static_cast<std::size_t>(n));
    EXPECT_EQ(n, 2 * static_cast<std::size_t>(kRevolvedSegments) * section_polygon(shell).size());
    std::map<std::pair<Vec, Vec>, int> edges;
    double volume = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
      std::array<Vec, 4> f;  // normal, corners
      std::memcpy(f.data(), stl.data() + 84 + 50 * static_cast<std::size_t>(i), 48);
      for (int k = 1; k <= 3; ++k) ++edges[{f[k], f[k % 3 + 1]}];
      const auto d = [&](int k, int c) { return static_cast<double>(f[k][c]); };
      volume += (d(1, 0) * (d(2, 1) * d(3, 2) - d(2, 2) * d(3, 1)) -
                 d(1, 1) * (d(2, 0) * d(3, 2) - d(2, 2) * d(3, 0)) +
                 d(1, 2) * (d(2, 0) * d(3, 1) - d(2, 1) * d(3, 0))) /
                6;
    }
    for (const auto& [e, count] : edges) {
      EXPECT_EQ(count, 1);
      EXPECT_EQ(edges.count({e.second, e.first}), 1u);
    }
    const double wedge = 2 * std::numbers::pi / kRevolvedSegments;
    const double expected = revolved_volume(section_polygon(shell)) * std::sin(wedge) / wedge;
    EXPECT_NEAR(volume, expected, 1e-6 * expected);
  }
}

TEST(RevolvedFilesTest, ScadTurnsTheSectionPolygon) {
  RevolvedOptions o;
  o.guide_length_cm = 3;
  RevolvedShell shell;
  ASSERT_TRUE(make_revolved_shell(fixture_horn(HornFamily::kConical), o, &shell).ok());
  const std::string scad = revolved_scad_file(shell, "zolv conical horn\nsecond line");
  EXPECT_EQ(scad.rfind("// zolv conical horn\n// second line\n", 0), 0u);
  EXPECT_NE(scad.find("segments = 96;\n"), std::string::npos);
  // The guide's end face from the cavity's corner (r 10, z 0) to the outside.
  EXPECT_NE(scad.find("  [12.000000, 0.000000],\n"), std::string::npos);
  EXPECT_NE(scad.find("  [10.000000, 0.000000]\n];\n"), std::string::npos);
  EXPECT_TRUE(scad.ends_with("rotate_extrude($fn = segments) polygon(section);\n"));
}

// The helper gets the very doubles; anything else on a line is refused.
TEST(RevolvedFilesTest, SectionTextReadsBackExactly) {
  const std::vector<SectionPoint> section = {{0.1, 1.0 / 3}, {12.5, 1e-17}, {1e5, 2.0 / 7}};
  std::vector<SectionPoint> back;
  ASSERT_TRUE(read_section_text(section_text(section), &back).ok());
  ASSERT_EQ(back.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back[i].r, section[i].r);
    EXPECT_EQ(back[i].z, section[i].z);
  }
  for (const char* bad :
       {"1 2\n3 4\n", "1 2\n3 4\n5\n", "1 2\n3 4\n5 6 7\n", "1 2\n3 nan\n5 6\n"}) {
    EXPECT_TRUE(read_section_text(bad, &back).is_usage()) << bad;
  }
}

}  // namespace
}  // namespace zolv
