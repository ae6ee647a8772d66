// zolv pattern, drawing and model run as whole processes: the files they
// write are read back as their users read them (an XML parser and an SVG
// renderer, a reflector program's cut reader, a slicer's STL reader), the
// pattern agrees with the dialogue's analysis, and the README's pictures are
// what the program makes now.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "wr90_run.h"
#include "zolv_process.h"

namespace {

bool have(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// The README's example horn.
const std::string kHorn = zolv::wr90_words() + " --s 0.5";
// A corrugated horn of the same kind of targets, 40 slots.
const std::string kRound = "--taper 12 --h-angle 20 --freq 10.4 --guide-diameter 2.0";

class PicturesRunTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir_.empty()); }

  // Runs zolv with `args` in the scratch folder; standard output to `out`.
  int Zolv(const std::string& args, const std::string& out = "stdout") {
    return folder_.Zolv(args, "", out);
  }
  std::string File(const std::string& name) { return folder_.File(name); }
  int Shell(const std::string& cmd) { return folder_.Shell(cmd + " >/dev/null 2>&1"); }

  zolv::ZolvFolder folder_{"zolv_pictures_"};
  const std::string& dir_ = folder_.dir();
};

TEST_F(PicturesRunTest, PicturesAreWellFormedAndRender) {
  ASSERT_TRUE(have("xmllint") && have("rsvg-convert")) << "xmllint and rsvg-convert are needed";
  ASSERT_EQ(Zolv("pattern " + kHorn + " --format svg -o pattern.svg"), 0) << File("stderr");
  ASSERT_EQ(Zolv("drawing " + kHorn + " -o drawing.svg"), 0) << File("stderr");
  ASSERT_EQ(Zolv("band " + kHorn + " --band 8,12 --format svg -o band.svg"), 0) << File("stderr");
  ASSERT_EQ(Zolv("drawing " + kHorn + " --flange -o workshop.svg"), 0) << File("stderr");
  ASSERT_EQ(Zolv("pattern --family dual-mode --taper 10 --h-angle 20 --freq 10.4 "
                 "--guide-diameter 2 --exact --format svg -o circular.svg"),
            0)
      << File("stderr");
  ASSERT_EQ(Zolv("drawing --family corrugated " + kRound + " --flange -o round.svg"), 0)
      << File("stderr");
  for (const char* name : {"pattern", "drawing", "band", "workshop", "circular", "round"}) {
    SCOPED_TRACE(name);
    const std::string svg = std::string(name) + ".svg";
    EXPECT_EQ(Shell("xmllint --noout " + svg), 0);
    EXPECT_EQ(Shell("rsvg-convert -o " + std::string(name) + ".png " + svg), 0);
    EXPECT_EQ(File(std::string(name) + ".png").substr(1, 3), "PNG");
  }
  // The workshop's drawing as PDF (through zolv-pdf): one A4 page.
  ASSERT_EQ(Zolv("drawing " + kHorn + " --flange --tolerance 'ISO 2768-f' -o workshop.pdf"), 0)
      << File("stderr");
  const std::string pdf = File("workshop.pdf");
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 842.25 595.5 ]"), std::string::npos);
  ASSERT_EQ(Zolv("drawing --family dual-mode " + kRound + " -o round.pdf"), 0) << File("stderr");
  EXPECT_NE(File("round.pdf").find("/MediaBox [ 0 0 842.25 595.5 ]"), std::string::npos);
  // The pictures of doc/ that no test makes again: a full-wave run's overlay,
  // the map of a sweep, and the feed loop drawn by hand.
  for (const char* name : {"verify_overlay.svg", "map/map.svg", "feed-loop.svg"}) {
    const std::string svg = std::string(ZOLV_SOURCE_DIR "/doc/") + name;
    EXPECT_EQ(Shell("xmllint --noout " + svg), 0) << name;
    EXPECT_EQ(Shell("rsvg-convert -o doc.png " + svg), 0) << name;
    EXPECT_EQ(File("doc.png").substr(1, 3), "PNG") << name;
  }
}

// The cut file read back as a reflector program reads it gives the levels of
// the CSV, and both give the dialogue's edge taper at the design angles.
// The cut file is the aperture integral's field, the CSV gives its levels
// beside the tables', and the tables' are the dialogue's analysis. The E
// plane of S = 0.5 has no phase centre in the tables; its cut still carries
// the integral's own phase.
TEST_F(PicturesRunTest, CutFileAndCsvAgreeWithTheDialoguesAnalysis) {
  ASSERT_EQ(Zolv("pattern " + kHorn + " --format cut", "pattern.cut"), 0) << File("stderr");
  ASSERT_EQ(Zolv("pattern " + kHorn + " --format csv", "pattern.csv"), 0);
  std::map<float, std::array<std::string, 4>> csv;  // degrees -> H, E, H integral, E integral
  {
    std::istringstream in(File("pattern.csv"));
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "degrees,h_db,e_db,h_integral_db,e_integral_db");
    while (std::getline(in, line)) {
      std::array<std::string, 4> cells;
      std::size_t at = line.find(',');
      const float deg = std::stof(line.substr(0, at));
      for (std::string& c : cells) {
        const std::size_t next = line.find(',', at + 1);
        c = line.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        at = next;
      }
      csv[deg] = cells;
    }
  }
  std::istringstream cut(File("pattern.cut"));
  std::string text;
  std::map<double, double> largest_phase;  // phi -> the largest |phase| within the tables' reach
  while (std::getline(cut, text)) {
    EXPECT_NE(text.find("the radiation integral of the aperture field"), std::string::npos) << text;
    EXPECT_EQ(text.find("phase taken as zero"), std::string::npos) << text;
    double start = 0, step = 0, phi = 0;
    int count = 0, icomp = 0, icut = 0, ncomp = 0;
    cut >> start >> step >> count >> phi >> icomp >> icut >> ncomp;
    // Its E side of 7.4 wavelengths takes half the default step.
    EXPECT_EQ(step, 0.25);
    EXPECT_EQ(start + step * (count - 1), 180);
    for (int i = 0; i < count; ++i) {
      double re = 0, im = 0, xre = 0, xim = 0;
      cut >> re >> im >> xre >> xim;
      const auto deg = static_cast<float>(start + i * step);
      if ((phi == 0 || phi == 90) && csv.count(deg)) {
        const std::string& level = csv[deg][phi == 0 ? 2u : 3u];
        ASSERT_FALSE(level.empty()) << deg;
        EXPECT_NEAR(20 * std::log10(std::hypot(re, im)), std::stod(level), 1e-4) << deg;
        largest_phase[phi] = std::max(largest_phase[phi], std::fabs(std::atan2(im, re)));
      }
      EXPECT_EQ(xre + xim, 0);
    }
    std::getline(cut, text);  // rest of the last line
  }
  EXPECT_GT(largest_phase[0], 0.1);
  EXPECT_GT(largest_phase[90], 0.1);

  // The dialogue: WR90, first series, analysis of S = 0.5 at 20 (E, the first
  // plane) and 30 (H) degrees.
  std::ofstream(dir_ + "/answers") << "10\n30\n20\n10\n3\nA\n0.5\n20\n30\nN\nN\n";
  ASSERT_EQ(folder_.Shell("'" ZOLV_EXECUTABLE "' <answers >dialogue 2>&1"), 0);
  const std::string dialogue = File("dialogue");
  for (const auto& [plane, deg, column] :
       {std::tuple<char, float, std::size_t>{'E', 20, 1}, {'H', 30, 0}}) {
    char printed[64];
    std::snprintf(printed, sizeof printed, "Er in %c plane: %6.2fdB", plane,
                  std::stod(csv[deg][column]));
    EXPECT_NE(dialogue.find(printed), std::string::npos) << printed;
  }
}

TEST_F(PicturesRunTest, StlIsClosedAndHasTheDesignedAperture) {
  ASSERT_EQ(Zolv("model " + kHorn + " --flange -o horn.stl"), 0) << File("stderr");
  ASSERT_EQ(Zolv("pattern " + kHorn + " --format json", "pattern.json"), 0);
  const std::string stl = File("horn.stl");
  ASSERT_GE(stl.size(), 84u);
  EXPECT_NE(stl.substr(0, 5), "solid");
  std::uint32_t n = 0;
  std::memcpy(&n, stl.data() + 80, 4);
  ASSERT_EQ(stl.size(), 84 + 50 * static_cast<std::size_t>(n));
  using Vec = std::array<float, 3>;
  std::map<std::pair<Vec, Vec>, int> edges;
  float top = -1e30f, inner_x = 1e30f, inner_y = 1e30f;
  std::vector<Vec> corners;
  double volume = 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    std::array<Vec, 3> p;
    std::memcpy(p.data(), stl.data() + 84 + 50 * static_cast<std::size_t>(i) + 12, 36);
    for (int k = 0; k < 3; ++k) {
      ++edges[{p[k], p[(k + 1) % 3]}];
      corners.push_back(p[k]);
      top = std::max(top, p[k][2]);
    }
    const auto d = [&](int k, int c) { return static_cast<double>(p[k][c]); };
    volume += (d(0, 0) * (d(1, 1) * d(2, 2) - d(1, 2) * d(2, 1)) -
               d(0, 1) * (d(1, 0) * d(2, 2) - d(1, 2) * d(2, 0)) +
               d(0, 2) * (d(1, 0) * d(2, 1) - d(1, 1) * d(2, 0))) /
              6;
  }
  for (const auto& [e, count] : edges) {
    EXPECT_EQ(count, 1);
    EXPECT_EQ(edges.count({e.second, e.first}), 1u);
  }
  EXPECT_GT(volume, 0);
  for (const Vec& c : corners) {
    if (c[2] == top) {
      inner_x = std::min(inner_x, std::fabs(c[0]));
      inner_y = std::min(inner_y, std::fabs(c[1]));
    }
  }
  // The pattern's JSON gives the sides as the horn list keeps them (mm here).
  const std::string json = File("pattern.json");
  auto side = [&](const char* plane) {
    const std::size_t at = json.find("\"aperture_cm\"", json.find(plane));
    return std::stod(json.substr(json.find(':', at) + 1));
  };
  EXPECT_NEAR(2 * inner_x, 10 * side("\"h\""), 0.0051);
  EXPECT_NEAR(2 * inner_y, 10 * side("\"e\""), 0.0051);
  // admesh, where installed, finds one part and nothing to mend.
  if (have("admesh")) {
    ASSERT_EQ(folder_.Shell("admesh horn.stl >admesh.txt"), 0);
    const std::string report = File("admesh.txt");
    EXPECT_NE(report.find("Number of parts       :     1 "), std::string::npos) << report;
    for (const char* fix : {"Degenerate facets", "Edges fixed", "Facets removed", "Facets added",
                            "Facets reversed", "Backwards edges", "Normals fixed"}) {
      const std::size_t at = report.find(fix);
      ASSERT_NE(at, std::string::npos) << fix;
      EXPECT_EQ(std::stoi(report.substr(report.find(':', at) + 1)), 0) << fix;
    }
  }
}

// A guide the flange table has nothing for gets the plain plate, and says so;
// STEP comes from the helper, the same body (its checks are in src/step).
TEST_F(PicturesRunTest, FlangeOfAGuideWithoutDataIsThePlateWithANote) {
  const std::string wr340 = "--taper 10 --h-angle 30 --e-angle 20 --freq 3 --guide WR340 --s 0.5";
  for (const char* format : {"stl", "scad", "step"}) {
    SCOPED_TRACE(format);
    ASSERT_EQ(Zolv("model " + wr340 + " --flange --format " + format + " -o horn"), 0);
    // After the design's own flags (an H aperture under two wavelengths).
    EXPECT_NE(
        File("stderr").find(
            "zolv: warning: no standard flange is known for guide WR340: a plain plate instead\n"),
        std::string::npos)
        << File("stderr");
  }
  EXPECT_EQ(File("horn").rfind("ISO-10303-21;\n", 0), 0u);
  ASSERT_EQ(Zolv("model " + kHorn + " --flange --format scad -o horn.scad"), 0);
  EXPECT_NE(File("horn.scad").find("// UG-39/U flange; flange dimensions are nominal"),
            std::string::npos);
}

// Each family's solid through `zolv model`: an STL admesh finds one part of
// with nothing to mend, of the volume of the STEP the helper turns (checked
// as a solid in src/step), and a plate with its note where a flange is asked.
TEST_F(PicturesRunTest, HornsOfRevolutionAreClosedSolids) {
  for (const char* family : {"conical", "dual-mode", "corrugated"}) {
    SCOPED_TRACE(family);
    const std::string horn = std::string("--family ") + family + " " + kRound + " --flange";
    ASSERT_EQ(Zolv("model " + horn + " -o horn.stl"), 0) << File("stderr");
    EXPECT_NE(File("stderr").find(
                  "zolv: warning: no standard flange is known for round guides: a plain plate "
                  "instead\n"),
              std::string::npos);
    ASSERT_EQ(Zolv("model " + horn + " --format step -o horn.step"), 0) << File("stderr");
    EXPECT_EQ(File("horn.step").rfind("ISO-10303-21;\n", 0), 0u);
    ASSERT_EQ(Zolv("model " + horn + " --format scad -o horn.scad"), 0) << File("stderr");
    EXPECT_NE(File("horn.scad").find("rotate_extrude($fn = segments) polygon(section);"),
              std::string::npos);
    if (!have("admesh")) continue;
    ASSERT_EQ(std::system(("cd '" + dir_ + "' && admesh horn.stl >admesh.txt").c_str()), 0);
    const std::string report = File("admesh.txt");
    EXPECT_NE(report.find("Number of parts       :     1 "), std::string::npos) << report;
    for (const char* fix : {"Degenerate facets", "Edges fixed", "Facets removed", "Facets added",
                            "Facets reversed", "Backwards edges", "Normals fixed"}) {
      const std::size_t at = report.find(fix);
      ASSERT_NE(at, std::string::npos) << fix;
      EXPECT_EQ(std::stoi(report.substr(report.find(':', at) + 1)), 0) << fix;
    }
  }
  // A flange of the table (a rectangular guide's), or a drawing in cm: usage
  // errors that leave no file.
  for (const char* bad :
       {"model --family conical --flange UG-39/U", "drawing --family conical --units cm"}) {
    SCOPED_TRACE(bad);
    const std::string line = bad;
    std::string args = line;
    args += ' ';
    args += kRound;
    args += " -o bad";
    EXPECT_EQ(Zolv(args), 2);
    EXPECT_NE(File("stderr").find(line.find("UG") != std::string::npos
                                      ? "the table's flanges are of rectangular guides"
                                      : "a horn of revolution is drawn in mm"),
              std::string::npos)
        << File("stderr");
    EXPECT_EQ(Shell("test -e bad"), 1);
  }
}

// Text typed into a drawing (control characters, bytes that are not UTF-8)
// leaves the SVG well-formed, and the PDF made from it is made.
TEST_F(PicturesRunTest, TypedTextLeavesThePictureWellFormed) {
  ASSERT_TRUE(have("xmllint")) << "xmllint is needed";
  for (const char* tolerance : {"$(printf 'ctl\\001\\033')", "$(printf 'bad \\377\\376 utf')"}) {
    SCOPED_TRACE(tolerance);
    ASSERT_EQ(Zolv("drawing " + kHorn + " --flange --tolerance \"" + tolerance + "\" -o d.svg"), 0)
        << File("stderr");
    EXPECT_EQ(Shell("xmllint --noout d.svg"), 0);
    ASSERT_EQ(Zolv("drawing " + kHorn + " --flange --tolerance \"" + tolerance + "\" -o d.pdf"), 0)
        << File("stderr");
    EXPECT_EQ(File("d.pdf").rfind("%PDF-", 0), 0u);
  }
}

// A helper program that ends well without its file (an empty STEP, a PDF of
// NUL bytes) is a failure, and nothing is written. The helpers are sought
// beside the program, so a copy of it sits beside the stand-ins.
TEST_F(PicturesRunTest, AHelperThatEndsWellWithoutItsFileFails) {
  ASSERT_EQ(Shell("mkdir bin && cp '" ZOLV_EXECUTABLE "' bin/zolv"), 0);
  std::ofstream(dir_ + "/bin/zolv-step") << "#!/bin/sh\ncat >/dev/null\nexit 0\n";
  std::ofstream(dir_ + "/bin/zolv-pdf")
      << "#!/bin/sh\ncat >/dev/null\nprintf '\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0'\n";
  ASSERT_EQ(Shell("chmod +x bin/zolv-step bin/zolv-pdf"), 0);
  const struct {
    std::string args, says;
  } cases[] = {
      {"model " + kHorn + " --format step -o horn.step",
       "zolv: zolv-step ended well but wrote no file of its kind (0 bytes, not starting with "
       "ISO-10303-21;)\n"},
      {"drawing " + kHorn + " -o horn.pdf",
       "zolv: zolv-pdf ended well but wrote no file of its kind (10 bytes, not starting with "
       "%PDF-)\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(folder_.Shell("bin/zolv " + c.args + " >stdout 2>stderr </dev/null"), 1) << c.args;
    EXPECT_TRUE(File("stderr").ends_with(c.says)) << File("stderr");
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/horn.step"));
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/horn.pdf"));
  }
}

// When OpenSCAD is there, the script makes the same solid as the STL.
TEST_F(PicturesRunTest, ScadScriptMakesTheStlSolid) {
  if (!have("openscad")) GTEST_SKIP() << "openscad not installed";
  ASSERT_EQ(Zolv("model " + kHorn + " --flange --wall 3 -o horn.stl"), 0);
  ASSERT_EQ(Zolv("model " + kHorn + " --flange --wall 3 --format scad -o horn.scad"), 0);
  ASSERT_EQ(Shell("openscad -o scad.stl horn.scad"), 0);
  auto volume_of = [](const std::vector<std::array<double, 9>>& tris) {
    double v = 0;
    for (const auto& t : tris) {
      v += (t[0] * (t[4] * t[8] - t[5] * t[7]) - t[1] * (t[3] * t[8] - t[5] * t[6]) +
            t[2] * (t[3] * t[7] - t[4] * t[6])) /
           6;
    }
    return v;
  };
  std::vector<std::array<double, 9>> ours, theirs;
  const std::string stl = File("horn.stl");
  std::uint32_t n = 0;
  std::memcpy(&n, stl.data() + 80, 4);
  for (std::uint32_t i = 0; i < n; ++i) {
    float f[9];
    std::memcpy(f, stl.data() + 84 + 50 * static_cast<std::size_t>(i) + 12, 36);
    ours.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]});
  }
  std::istringstream ascii(File("scad.stl"));
  std::string word;
  std::array<double, 9> t{};
  std::size_t k = 0;
  while (ascii >> word) {
    if (word != "vertex") continue;
    ascii >> t[3 * k] >> t[3 * k + 1] >> t[3 * k + 2];
    if (++k == 3) theirs.push_back(t), k = 0;
  }
  EXPECT_NEAR(volume_of(theirs), volume_of(ours), 1e-4 * volume_of(ours));
}

// doc/pattern.svg, doc/drawing.svg and doc/band.svg, shown in the README, are
// what the program makes now for the README's example horn.
TEST_F(PicturesRunTest, ReadmePicturesAreCurrent) {
  ASSERT_EQ(Zolv("pattern " + kHorn + " --format svg -o pattern.svg"), 0);
  ASSERT_EQ(Zolv("drawing " + kHorn + " -o drawing.svg"), 0);
  ASSERT_EQ(Zolv("band " + kHorn + " --band 8,12 --format svg -o band.svg"), 0);
  EXPECT_EQ(File("band.svg"), zolv::read_file(ZOLV_SOURCE_DIR "/doc/band.svg"))
      << "make doc/band.svg again: zolv band " << kHorn
      << " --band 8,12 --format svg -o doc/band.svg";
  EXPECT_EQ(File("pattern.svg"), zolv::read_file(ZOLV_SOURCE_DIR "/doc/pattern.svg"))
      << "make doc/pattern.svg again: zolv pattern " << kHorn << " --format svg -o doc/pattern.svg";
  EXPECT_EQ(File("drawing.svg"), zolv::read_file(ZOLV_SOURCE_DIR "/doc/drawing.svg"))
      << "make doc/drawing.svg again: zolv drawing " << kHorn << " -o doc/drawing.svg";
}

}  // namespace

namespace {

struct BadCommand {
  const char* args;
  int status;
  const char* message_part;
};

// Wrong options are usage errors (2), a design without solution a failure
// (1); neither leaves an output file.
TEST_F(PicturesRunTest, BadOptionsAndUnsolvableDesignsLeaveNoFile) {
  const std::string inputs = " " + zolv::wr90_words() + " ";
  const BadCommand cases[] = {
      {"pattern --s 0.5 --step 0", 2, "--step 0"},
      {"pattern --s 0.5 --step 0.001", 2, "--step 0.001"},
      {"pattern --s 0.5 --step x", 2, "--step x"},
      {"pattern --s 0.5 --format png", 2, "png"},
      {"pattern --step 1", 2, "--s"},
      {"drawing --s -1", 2, "--s -1"},
      {"model --s 0.5 --wall 0", 2, "--wall 0"},
      {"model --s 0.5 --flange --guide-length 0.2", 2, "too short"},
      {"model --s 1000", 1, "S = 1000"},
      {"model --s 0.5 --flange UG-383/U", 2, "a flange for WR19, not for guide WR90"},
      {"model --s 0.5 --flange --wall 10", 2, "stand out of the UG-39/U flange"},
      {"drawing --s 0.5 --units inch", 2, "--units inch: give mm or cm"},
      {"drawing --s 0.5 --flange CPR-90", 2, "--flange CPR-90: give a flange's name"},
      {"drawing --s 0.5 --wall -1", 2, "--wall -1"},
      {"model --s 0.5 --guide-diameter 2", 2, "--guide-diameter is a circular guide's"},
  };
  for (const BadCommand& c : cases) {
    SCOPED_TRACE(c.args);
    const std::string args = c.args;
    const std::size_t space = args.find(' ');
    EXPECT_EQ(Zolv(args.substr(0, space) + inputs + args.substr(space + 1) + " -o out"), c.status);
    EXPECT_NE(File("stderr").find(c.message_part), std::string::npos) << File("stderr");
    EXPECT_EQ(Shell("test -e out"), 1);
  }
}

}  // namespace
