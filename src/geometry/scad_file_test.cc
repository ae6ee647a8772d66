/*
 * Checks the script as text, without running OpenSCAD: the heading comment, the variables and the
 * absence of fixed sizes in the body.
 */
#include "geometry/scad_file.h"

#include <gtest/gtest.h>

#include <string>

namespace zolv {
namespace {

TEST(ScadFileTest, EveryDimensionIsANamedVariable) {
  const HornGeometry g{2.286f, 1.016f, 7.8f, 5.5f, 8.4f, 20, 25, 3.98f};
  const std::string scad = scad_file(g, {2.5f, true, 10, 4}, "zolv horn\nS = 0.5");
  // Searching backwards from position 0 can match at the very start and nowhere else.
  EXPECT_EQ(scad.rfind("// zolv horn\n// S = 0.5\n", 0), 0u);
  for (const char* line :
       {"guide_width = 22.8600;", "guide_height = 10.1600;", "aperture_width = 78.0000;",
        "aperture_height = 55.0000;", "flare_length = 84.0000;", "guide_length = 39.8000;",
        "wall = 2.5000;", "flange = true;", "flange_margin = 10.0000;",
        "flange_thickness = 4.0000;"}) {
    // The newline in front makes the name start its line, so a match inside a comment or a longer
    // name does not count.
    EXPECT_NE(scad.find(std::string("\n") + line), std::string::npos) << line;
  }
  // Below the variables no dimension is written as a number.
  const std::string body = scad.substr(scad.find("\n// Derived"));
  EXPECT_EQ(body.find("78"), std::string::npos);
  EXPECT_EQ(body.find("22.86"), std::string::npos);
  EXPECT_NE(scad_file(g, {2, false, 10, 4}, "x").find("\nflange = false;"), std::string::npos);
}

}  // namespace
}  // namespace zolv
