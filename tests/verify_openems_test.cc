// The full-wave check end to end: the S = 0.2 horn of the README example
// (WR90, 10 GHz, 10 dB at 30 degrees H and 20 degrees E) built at lambda/30,
// a quarter of it, and run in openEMS, about 10 s on four threads, with
// its verdict and its S11 as Touchstone. Needs openEMS and nf2ff on PATH;
// ctest label `openems`.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "zolv_process.h"

namespace {

using zolv::read_file;

TEST(VerifyOpenEms, ExampleHornMatchesItsDesign) {
  const zolv::ZolvFolder folder("zolv_verify_e2e_");
  const std::string& dir = folder.dir();
  ASSERT_EQ(
      folder.Zolv("verify --taper 10 --h-angle 30 --e-angle 20 --freq 10 --guide WR90 --s 0.2 "
                  "--format json -o overlay.svg --s11 s11.s1p",
                  "", "result.json"),
      0)
      << folder.File("stderr");
  const nlohmann::json r = nlohmann::json::parse(read_file(dir + "/result.json"));
  std::cout << "simulated: E " << r["e_plane"]["simulated_taper_angle_deg"] << " H "
            << r["h_plane"]["simulated_taper_angle_deg"] << " deg, D " << r["directivity_dbi"]
            << " dBi (G " << r["predicted_gain_db"] << "), S11 " << r["s11_db"] << " dB, "
            << r["model"]["cells"] << " cells, " << r["model"]["total_seconds"] << " s\n";

  // The main beam on the axis: boresight is the cuts' 0 dB and nothing rises above it.
  const auto& rows = r["simulated_cuts"]["rows"];
  ASSERT_EQ(rows.size(), 181u);
  EXPECT_EQ(rows[0][0].get<double>(), 0);
  EXPECT_EQ(rows[0][1].get<double>(), 0);
  EXPECT_EQ(rows[0][2].get<double>(), 0);
  for (const auto& row : rows) {
    EXPECT_LT(row[1].get<double>(), 0.5) << row;
    EXPECT_LT(row[2].get<double>(), 0.5) << row;
  }
  EXPECT_NEAR(r["directivity_dbi"].get<double>(), r["predicted_gain_db"].get<double>(), 1.0);
  for (const char* plane : {"h_plane", "e_plane"}) {
    const auto& p = r[plane];
    EXPECT_NEAR(p["simulated_level_db"].get<double>(), p["predicted_level_db"].get<double>(), 1.0)
        << plane;
  }
  EXPECT_NEAR(r["h_plane"]["simulated_taper_angle_deg"].get<double>(), 30, 3);
  // The H plane behaves as the tables say, its phase centre too (0.65 cm
  // against 0.57 cm when measured); the E plane's does not (6.6 against 3.0).
  EXPECT_NEAR(r["h_plane"]["simulated_phase_centre_cm"].get<double>(),
              r["h_plane"]["predicted_phase_centre_cm"].get<double>(), 0.5);
  // The simulated E plane comes to -9 dB near 20 degrees but runs along -10 dB
  // up to about 35 degrees before it crosses it (0.08 dB above it at 24
  // degrees): where it first comes within 1 dB is the stable measure.
  EXPECT_NEAR(r["e_plane"]["simulated_near_taper_angle_deg"].get<double>(), 20, 3);
  EXPECT_LT(r["s11_db"].get<double>(), -10);
  // The H level lies 0.09 dB from the prediction, the E level 0.66 dB (the
  // shoulder the tables leave out): within the mesh's reach and beyond it.
  EXPECT_EQ(r["verdict"]["h_plane"]["code"], "agrees");
  EXPECT_EQ(r["verdict"]["e_plane"]["code"], "differs");
  // S11 from 0.8 F to 1.2 F in steps of 0.005 F, F among them.
  std::istringstream s1p(read_file(dir + "/s11.s1p"));
  std::string line;
  int options = 0, lines = 0;
  bool at_f = false;
  while (std::getline(s1p, line)) {
    if (line.rfind('#', 0) == 0) {
      ++options;
      EXPECT_EQ(line, "# GHz S RI R 50");
    } else if (!line.empty() && line[0] != '!') {
      ++lines;
      double ghz = 0, re = 0, im = 0;
      std::istringstream(line) >> ghz >> re >> im;
      if (ghz == 10) {
        at_f = true;
        EXPECT_NEAR(20 * std::log10(std::hypot(re, im)), r["s11_db"].get<double>(), 1e-6);
      }
    }
  }
  EXPECT_EQ(options, 1);
  EXPECT_EQ(lines, 81);
  EXPECT_TRUE(at_f);

  pugi::xml_document svg;
  EXPECT_TRUE(svg.load_file((dir + "/overlay.svg").c_str()));
  EXPECT_TRUE(svg.child("svg"));
  EXPECT_EQ(folder.Shell("rsvg-convert -o overlay.png overlay.svg && rm overlay.png"), 0);
  // The work folder went with the run: only what the test asked for is left.
  size_t entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 4u);
}

}  // namespace
