#include "geometry/revolved_shell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "circular_horns.h"

namespace zolv {
namespace {

double segment_distance(SectionPoint a, SectionPoint b, SectionPoint p) {
  const double dr = b.r - a.r, dz = b.z - a.z;
  const double len2 = dr * dr + dz * dz;
  double u = len2 > 0 ? ((p.r - a.r) * dr + (p.z - a.z) * dz) / len2 : 0;
  u = std::clamp(u, 0.0, 1.0);
  return std::hypot(p.r - a.r - u * dr, p.z - a.z - u * dz);
}

bool segments_cross(SectionPoint a, SectionPoint b, SectionPoint c, SectionPoint d) {
  const auto side = [](SectionPoint p, SectionPoint q, SectionPoint x) {
    return (q.r - p.r) * (x.z - p.z) - (q.z - p.z) * (x.r - p.r);
  };
  return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

// The least distance between two polylines, both ways of every corner.
double least_distance(const std::vector<SectionPoint>& a, const std::vector<SectionPoint>& b) {
  double least = 1e30;
  for (int pass = 0; pass < 2; ++pass) {
    const auto& from = pass == 0 ? a : b;
    const auto& to = pass == 0 ? b : a;
    for (const SectionPoint& p : from) {
      for (std::size_t i = 0; i + 1 < to.size(); ++i) {
        least = std::min(least, segment_distance(to[i], to[i + 1], p));
      }
    }
  }
  return least;
}

struct ShellCase {
  const char* name;
  HornFamily family;
  bool plate;
};

class RevolvedShellTest : public testing::TestWithParam<ShellCase> {};

// The section is one simple counter-clockwise polygon, the cavity is the
// horn's wall with each slot cut to its depth, and nowhere is the metal
// between the cavity and the outside thinner than the wall.
TEST_P(RevolvedShellTest, SectionIsTheHornsWallWithItsSlotsInsideAWallOfTheThickness) {
  const ShellCase& c = GetParam();
  const CircularHorn horn = fixture_horn(c.family);
  RevolvedOptions o;
  o.wall_mm = 2.5;
  o.guide_length_cm = 3;
  o.plate = c.plate;
  RevolvedShell shell;
  const Status made = make_revolved_shell(horn, o, &shell);
  ASSERT_TRUE(made.ok()) << made.message();

  const std::vector<SectionPoint> s = section_polygon(shell);
  double area2 = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const SectionPoint& p = s[i];
    const SectionPoint& q = s[(i + 1) % s.size()];
    area2 += p.r * q.z - q.r * p.z;
    ASSERT_GT(p.r, 0);
    EXPECT_FALSE(p.r == q.r && p.z == q.z) << i;
    for (std::size_t j = i + 2; j < s.size(); ++j) {
      if (i == 0 && j + 1 == s.size()) continue;
      EXPECT_FALSE(segments_cross(p, q, s[j], s[(j + 1) % s.size()])) << i << " " << j;
    }
  }
  EXPECT_GT(area2, 0);

  // The cavity: the guide, then the wall 30 mm on, with a groove a slot.
  EXPECT_DOUBLE_EQ(shell.inner.front().r, 10);
  EXPECT_DOUBLE_EQ(shell.inner.front().z, 0);
  EXPECT_DOUBLE_EQ(shell.inner.back().r, 10 * horn.wall.back().r_cm);
  EXPECT_DOUBLE_EQ(shell.inner.back().z, 30 + 10 * horn.wall.back().z_cm);
  std::size_t grooves = 0;
  for (std::size_t i = 0; i + 3 < shell.inner.size(); ++i) {
    const SectionPoint* p = &shell.inner[i];
    if (p[0].z != p[1].z || p[2].z != p[3].z || p[1].r != p[2].r || !(p[1].r > p[0].r)) continue;
    ASSERT_LT(grooves, horn.slots.size());
    const WallSlot& slot = horn.slots[grooves++];
    EXPECT_NEAR(p[0].z, 30 + 10 * slot.z_cm, 1e-9);
    EXPECT_NEAR(p[3].z - p[0].z, 10 * slot.width_cm, 1e-9);
    EXPECT_NEAR(p[1].r - p[0].r, 10 * slot.depth_cm, 1e-9);
  }
  EXPECT_EQ(grooves, horn.slots.size());

  // The outside from the end face (or the plate's back) to the aperture face.
  std::vector<SectionPoint> outside(shell.outer.begin() + (c.plate ? 1 : 0), shell.outer.end());
  EXPECT_GT(least_distance(outside, shell.inner), o.wall_mm - 1e-9);
  if (c.family == HornFamily::kConical) {
    // A smooth wall is followed at exactly the thickness.
    EXPECT_NEAR(least_distance(outside, shell.inner), o.wall_mm, 1e-9);
  }
  if (c.plate) {
    EXPECT_DOUBLE_EQ(shell.outer[0].r, 10 + 2.5 + 10);
    EXPECT_DOUBLE_EQ(shell.outer[1].z, 4);
    EXPECT_DOUBLE_EQ(shell.outer[2].r, 12.5);
  }
}

INSTANTIATE_TEST_SUITE_P(Families, RevolvedShellTest,
                         testing::Values(ShellCase{"conical", HornFamily::kConical, false},
                                         ShellCase{"conical_plate", HornFamily::kConical, true},
                                         ShellCase{"dual_mode", HornFamily::kDualMode, true},
                                         ShellCase{"corrugated", HornFamily::kCorrugated, false},
                                         ShellCase{"corrugated_plate", HornFamily::kCorrugated,
                                                   true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A hollow cylinder and a hollow cone frustum by Pappus, worked by hand.
TEST(RevolvedVolumeTest, IsPappusVolume) {
  EXPECT_NEAR(revolved_volume({{1, 0}, {2, 0}, {2, 3}, {1, 3}}), std::numbers::pi * 3 * 3, 1e-12);
  // Frustum r 2 -> 4 over h 3, less the one r 1 -> 3: pi h (R2 + R r + r2) / 3 each.
  const double outer = std::numbers::pi * 3 * (4 + 8 + 16) / 3;
  const double inner = std::numbers::pi * 3 * (1 + 3 + 9) / 3;
  EXPECT_NEAR(revolved_volume({{1, 0}, {2, 0}, {4, 3}, {3, 3}}), outer - inner, 1e-12);
}

struct BadShell {
  const char* name;
  bool usage;  // a usage error, else an error of the horn's data
};

TEST(RevolvedShellTest, OptionsAndDataOutsideTheContractFail) {
  const auto conical = [] { return fixture_horn(HornFamily::kConical); };
  const auto corrugated = [] { return fixture_horn(HornFamily::kCorrugated); };
  struct Case {
    BadShell bad;
    CircularHorn horn;
    RevolvedOptions options;
  };
  RevolvedOptions ok;
  ok.guide_length_cm = 2;
  std::vector<Case> cases;
  auto add = [&](const char* name, bool usage, CircularHorn h, RevolvedOptions o) {
    cases.push_back({{name, usage}, std::move(h), o});
  };
  RevolvedOptions o = ok;
  o.wall_mm = 0;
  add("no wall", true, conical(), o);
  o = ok;
  o.guide_length_cm = 0;
  add("no guide", true, conical(), o);
  o = ok;
  o.plate = true;
  o.guide_length_cm = 0.5;  // 5 mm: under the plate's 4 and the wall's 2
  add("guide under the plate", true, conical(), o);
  o.guide_length_cm = 2;
  o.plate_thickness_mm = 0;
  add("flat plate", true, conical(), o);
  CircularHorn h = conical();
  h.wall = {{0, 1.0}, {5, 2.0}, {4, 2.5}};
  add("wall back along the axis", false, h, ok);
  h = conical();
  h.wall.front().z_cm = 0.5;
  add("wall not from the mouth", false, h, ok);
  h = corrugated();
  h.slots[3].z_cm = h.slots[2].z_cm + 0.1;
  add("slots overlap", false, h, ok);
  h = corrugated();
  h.slots.back().width_cm = 5;
  add("slot beyond the aperture", false, h, ok);
  h = corrugated();
  h.slots[5].depth_cm = 0;
  add("slot of no depth", false, h, ok);
  h = conical();
  h.slots = {{2.0, 4.0, 0.1}};  // the cone rises 1.07 cm across it
  add("slot shallower than the rise", false, h, ok);
  h = fixture_horn(HornFamily::kDualMode);
  h.slots = {{0.0, 0.3, 0.5}};
  add("slot across the step", false, h, ok);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bad.name);
    RevolvedShell shell;
    const Status s = make_revolved_shell(c.horn, c.options, &shell);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.is_usage(), c.bad.usage) << s.message();
  }
}

}  // namespace
}  // namespace zolv
