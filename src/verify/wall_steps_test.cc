#include "verify/wall_steps.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

// The WR90 example's horns, sides and axial lengths as `zolv design` gives
// them (cm); spacings worked by hand: length / ((aperture - guide) / 2 / N).
TEST(WallSteps, SpacingIsTheWallsAxialRunOverOneCellOfRise) {
  struct Case {
    const char* horn;
    HornGeometry g;
    double cells, h, e;
    bool caveat;
  };
  const Case cases[] = {
      // 8.61 / (1.892 * 30) and 8.61 / (3.017 * 30)
      {"S = 0.2", {2.286f, 1.016f, 6.07f, 7.05f, 8.61f, 0, 0, 0}, 30, 0.1517, 0.0951, false},
      // 38.486 / (1.831 * 30): the H wall of 2.7 degrees
      {"S = 0.5", {2.286f, 1.016f, 5.948f, 22.203f, 38.486f, 0, 0, 0}, 30, 0.7005, 0.1211, true},
      {"S = 0.5, lambda/40",
       {2.286f, 1.016f, 5.948f, 22.203f, 38.486f, 0, 0, 0},
       40,
       0.5254,
       0.0908,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.horn);
    const WallSteps s = wall_steps(c.g, c.cells);
    EXPECT_NEAR(s.h, c.h, 5e-4);
    EXPECT_NEAR(s.e, c.e, 5e-4);
    EXPECT_EQ(!long_wall_steps_caveat(s).empty(), c.caveat);
  }
}

TEST(WallSteps, CaveatNamesEachLongWall) {
  EXPECT_EQ(long_wall_steps_caveat({0.5, 0.1}), "");  // the bound itself is not long
  const std::string h = long_wall_steps_caveat({0.70, 0.12});
  EXPECT_EQ(h.rfind("the H-plane wall steps out a cell only every 0.70 wavelength on this mesh", 0),
            0u)
      << h;
  const std::string both = long_wall_steps_caveat({0.60, 0.80});
  EXPECT_NE(both.find("the H-plane wall steps out a cell only every 0.60 wavelength and the "
                      "E-plane wall steps out a cell only every 0.80 wavelength on this mesh"),
            std::string::npos)
      << both;
}

TEST(WallSteps, AWallThatDoesNotFlareHasNoSteps) {
  const WallSteps s = wall_steps({2.286f, 1.016f, 2.286f, 5.0f, 10.0f, 0, 0, 0}, 30);
  EXPECT_EQ(s.h, 0);
  EXPECT_EQ(long_wall_steps_caveat(s), "");
}

}  // namespace
}  // namespace zolv
