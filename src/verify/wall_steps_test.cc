#include "verify/wall_steps.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

// The WR90 example's horns, sides and axial lengths as `zolv design` gives
// them (cm), quarter model at 10 GHz (a wavelength of 29.979 mm, lambda/30
// cells of 0.9993 mm). Worked by hand: length / cells across the rise /
// wavelength, the cells counted as the mesh splits each stretch.
TEST(WallSteps, SpacingIsTheFlaresLengthOverTheCellsOfTheRise) {
  struct Case {
    const char* horn;
    HornGeometry g;
    double h, e;
  };
  const Case cases[] = {
      // H: 18.92 mm of rise in 19 cells. E: the throat's band to b/2 + a third
      // of a wavelength in cells of b/12 (12 cells), then 20.18 mm in 21.
      {"S = 0.2",
       {2.286f, 1.016f, 6.07f, 7.05f, 8.61f, 0, 0, 0},
       86.1 / 19 / 29.979,
       86.1 / 33 / 29.979},
      // H: 18.31 mm over 384.86 mm would step every 0.70 wavelength, so its
      // rise is meshed in cells of 0.35 * 29.979 * 18.31 / 384.86 = 0.4992 mm:
      // 37 of them. E: 12 throat cells, then 95.94 mm in 97.
      {"S = 0.5",
       {2.286f, 1.016f, 5.948f, 22.203f, 38.486f, 0, 0, 0},
       384.86 / 37 / 29.979,
       384.86 / 109 / 29.979},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.horn);
    const WallSteps s = wall_steps(build_horn_model(c.g, {}));
    EXPECT_NEAR(s.h, c.h, 5e-4);
    EXPECT_NEAR(s.e, c.e, 5e-4);
  }
}

TEST(WallSteps, AModelThatCannotBeMadeHasNoSteps) {
  const WallSteps s =
      wall_steps(build_horn_model({2.286f, 1.016f, 2.286f, 5.0f, 10.0f, 0, 0, 0}, {}));
  EXPECT_EQ(s.h, 0);
  EXPECT_EQ(s.e, 0);
}

}  // namespace
}  // namespace zolv
