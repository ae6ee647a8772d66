#include "picture/revolved_drawing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "circular_horns.h"
#include "label_overlap.h"

namespace zolv {
namespace {

struct RevolvedDrawingCase {
  const char* name;
  HornFamily family;
  bool plate;
  std::vector<const char*> labels;  // some of what it must say
};

// The fixture horns with a 30 mm guide section and 2 mm walls.
const RevolvedDrawingCase kDrawings[] = {
    {"conical",
     HornFamily::kConical,
     false,
     // The bore, too small at this scale to dimension, is in the wall's table.
     {">\u00d8115.00<", ">20.00<", ">overall 207.00<", ">30.00<",
      "No flange: the guide&apos;s end is plain."}},
    {"dual_mode",
     HornFamily::kDualMode,
     true,
     {">38.00<", ">horn 200.00<",
      "Plain plate \u00d844.00, 4.00 thick, no holes:", "no standard circular-guide flange has"}},
    // The first slot 1 mm from the guide's mouth, 3 mm wide and 14.17 mm
    // deep (half a wavelength less the converter's fall over 1 mm); from
    // the ninth a quarter wavelength (7.21).
    {"corrugated",
     HornFamily::kCorrugated,
     true,
     {">Slots, from the guide&apos;s end<", ">31.00<", ">3.00<", ">14.17<", ">7.21<",
      ">Slots, continued<", "Slots cut radially"}},
};

class RevolvedDrawingTest : public testing::TestWithParam<RevolvedDrawingCase> {};

// What the workshop needs is on the sheet, no label sits on a line, and the
// sheet is well-formed and renders where the SVG tools are installed.
TEST_P(RevolvedDrawingTest, SaysWhatTheWorkshopNeedsAndRenders) {
  const RevolvedDrawingCase& c = GetParam();
  const CircularHorn horn = fixture_horn(c.family);
  RevolvedOptions o;
  o.guide_length_cm = 3;
  o.plate = c.plate;
  RevolvedShell shell;
  ASSERT_TRUE(make_revolved_shell(horn, o, &shell).ok());
  RevolvedDrawingOptions d;
  d.wall_mm = o.wall_mm;
  d.tolerance = "ISO 2768-m";
  d.title_block = {"zolv horn", "inputs"};
  const std::string svg = revolved_drawing_svg(horn, shell, d);
  for (const char* label : c.labels) EXPECT_NE(svg.find(label), std::string::npos) << label;
  EXPECT_EQ(labels_over_lines(svg), std::vector<std::string>());
  if (std::system("command -v xmllint >/dev/null && command -v rsvg-convert >/dev/null") != 0) {
    GTEST_SKIP() << "xmllint and rsvg-convert not installed";
  }
  const std::string path = std::string(testing::TempDir()) + "revolved_" + c.name;
  std::ofstream(path + ".svg") << svg;
  EXPECT_EQ(std::system(("xmllint --noout '" + path + ".svg'").c_str()), 0);
  EXPECT_EQ(std::system(("rsvg-convert -o '" + path + ".png' '" + path + ".svg'").c_str()), 0);
  std::remove((path + ".svg").c_str());
  std::remove((path + ".png").c_str());
}

INSTANTIATE_TEST_SUITE_P(Families, RevolvedDrawingTest, testing::ValuesIn(kDrawings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zolv
