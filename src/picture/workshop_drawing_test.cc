#include "picture/workshop_drawing.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "label_overlap.h"
#include "picture/horn_drawing.h"

namespace zolv {
namespace {

struct DrawingCase {
  const char* name;
  HornGeometry g;
  const char* flange;  // a table name, "plate" or ""
  float wall;
  bool mm;
  std::vector<const char*> labels;  // some of what it must say
};

// Its name, where a case is printed (the test list, a failure).
void PrintTo(const DrawingCase& c, std::ostream* os) { *os << c.name; }

// Horns of the commands' examples: long and narrow, short and wide, small,
// large; each kind of flange.
const HornGeometry kReadme{2.286f, 1.016f, 5.948f, 22.203f, 38.486f, 2.72f, 15.39f, 3.976f};
const HornGeometry kShort{7.214f, 3.404f, 18.658f, 13.211f, 4.233f, 53.51f, 49.2f, 13.873f};
const HornGeometry kSmall{0.254f, 0.127f, 1.425f, 1.111f, 1.642f, 19.63f, 16.69f, 1.2f};
const HornGeometry kCBand{4.755f, 2.215f, 46.107f, 36.673f, 103.886f, 11.26f, 9.42f, 7.734f};

// An expected label with an angle bracket at an end must begin or end its text element there.
// Strings are split after an escape such as \x98, because a digit right behind it would be read as
// part of the escape.
const DrawingCase kCases[] = {
    {"ReadmeUg39",
     kReadme,
     "UG-39/U",
     2,
     true,
     {">41.28<", "4× Ø4.29 through at (±15.49, ±16.26)<", "Flange UG-39/U, 4.06 thick",
      "nominal: check them against the mating", ">General tolerances: ISO 2768-m<",
      ">All dimensions in mm.<", ">overall 424.62<", "\xCE\xB1H = 2.72\xC2\xB0",
      "Guide: inner 22.86 \xC3\x97 10.16, outer 26.86 \xC3\x97 14.16"}},
    {"ReadmeCpr90Wall5", kReadme, "CPR-90F", 5, true, {">53.18<", ">40.48<", "Wall 5.00 thick"}},
    {"ShortCpr284",
     kShort,
     "CPR-284F",
     2,
     true,
     {"2\xC3\x97 \xC3\x98"
      "6.55 through at (0, \xC2\xB1"
      "29.57)",
      ">L = 42.33<"}},
    {"SmallUg387",
     kSmall,
     "UG-387/U",
     2,
     true,
     {">\xC3\x98"
      "19.05<",
      "2\xC3\x97 \xC3\x98"
      "1.613 through at (5.05, 5.05), (\xE2\x88\x92"
      "5.05, \xE2\x88\x92"
      "5.05)"}},
    {"CBandCpr187", kCBand, "CPR-187F", 2, true, {"\xCE\xB1H = 11.26\xC2\xB0"}},
    {"ReadmePlateInCm", kReadme, "plate", 3, false, {"Plain flange plate, 0.400 thick"}},
    {"ShortBare", kShort, "", 2, true, {"The guide&apos;s end (no flange)"}},
};

class WorkshopDrawingTest : public testing::TestWithParam<DrawingCase> {};

TEST_P(WorkshopDrawingTest, SaysWhatTheWorkshopNeedsAndNoLabelSitsOnALine) {
  const DrawingCase& c = GetParam();
  ShellOptions o;
  o.wall = c.wall;
  // At most one of plate and table flange is set; an empty name leaves both unset and gives the
  // bare guide.
  o.flange = std::string(c.flange) == "plate";
  if (!o.flange && *c.flange != 0) o.standard = find_flange(c.flange);
  HornShell shell;
  const Status made = make_horn_shell(c.g, o, &shell);
  ASSERT_TRUE(made.ok()) << made.message();
  WorkshopDrawingOptions w;
  w.mm = c.mm;
  w.tolerance = "ISO 2768-m";
  w.title_block = {"zolv horn", "inputs"};
  const std::string svg = workshop_drawing_svg(c.g, o, shell, w);
  // The search runs over escaped text, so an expected apostrophe has to be written in its escaped
  // form.
  for (const char* label : c.labels) EXPECT_NE(svg.find(label), std::string::npos) << label;
  // Comparing with an empty list, not a count, makes a failure print the labels concerned.
  EXPECT_EQ(labels_over_lines(svg), std::vector<std::string>());
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Horns, WorkshopDrawingTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The drawing of the inner surfaces keeps its flare angles off the walls
// (a C-band horn's 11.26° once sat on its wall).
TEST(HornDrawingAngles, LabelsClearTheWalls) {
  for (const HornGeometry& g : {kReadme, kShort, kSmall, kCBand}) {
    for (const std::string& label :
         labels_over_lines(horn_drawing_svg(g, {"zolv horn", "inputs"}))) {
      // Only labels that begin with α fail the test; other labels on a line are let through here.
      EXPECT_NE(label.rfind("\xCE\xB1", 0), 0u) << label;
    }
  }
}

}  // namespace
}  // namespace zolv
