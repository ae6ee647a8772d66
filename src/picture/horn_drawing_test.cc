/*
 * Draws one sample horn and checks the SVG as text: first the labels, then the printed sizes
 * against a scale recovered from the aperture's width.
 */
#include "picture/horn_drawing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace zolv {
namespace {

// Reads the first such attribute at or after `at`, which must exist. The leading space keeps
// "width" from matching inside "stroke-width".
double attribute(const std::string& svg, std::size_t at, const std::string& name) {
  const std::size_t p = svg.find(" " + name + "=\"", at);
  return std::atof(svg.c_str() + p + name.size() + 3);
}

TEST(HornDrawingTest, LabelsEveryDimensionAndKeepsOneScale) {
  const HornGeometry g{2.286f, 1.016f, 7.8f, 5.5f, 8.4f, 20.5f, 16.25f, 3.98f};
  const std::string svg = horn_drawing_svg(g, {"zolv horn & co", "10 GHz"});
  // The > and < tie each label to a whole text element. E is written \x45 because a plain E would
  // be read as another hex digit of the escape before it.
  for (const char* label :
       {">a = 2.286<", ">b = 1.016<", ">A = 7.800<", ">B = 5.500<", ">L = 8.400<", ">guide 3.980<",
        ">\xCE\xB1H = 20.50\xC2\xB0<", ">\xCE\xB1\x45 = 16.25\xC2\xB0<", ">zolv horn &amp; co<",
        ">10 GHz<", ">all dimensions in cm<"}) {
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  }
  // The front view's aperture and guide opening: A x B and a x b at one scale.
  const std::size_t aperture = svg.find("<rect", svg.find(">Front view (aperture)<"));
  const std::size_t opening = svg.find("<rect", aperture + 1);
  const double scale = attribute(svg, aperture, "width") / 7.8;
  EXPECT_NEAR(attribute(svg, aperture, "height"), 5.5 * scale, 0.02);
  EXPECT_NEAR(attribute(svg, opening, "width"), 2.286 * scale, 0.02);
  EXPECT_NEAR(attribute(svg, opening, "height"), 1.016 * scale, 0.02);
  // The scale bar is as long as its label says.
  const std::size_t bar = svg.find(" cm</text>");
  const std::size_t label = svg.rfind('>', bar);
  const double bar_cm = std::atof(svg.c_str() + label + 1);
  // The bar's blocks are recognised by their height of 6 px; five of them make its full length.
  const std::size_t first = svg.find("height=\"6\"");
  const std::size_t piece = svg.rfind("<rect", first);
  EXPECT_NEAR(5 * attribute(svg, piece, "width"), bar_cm * scale, 0.05);
}

}  // namespace
}  // namespace zolv
