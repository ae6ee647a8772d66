// The horns of revolution from the command line: three designs
// (a 12 dB taper at 60 degrees, 52 for the dual-mode horn, 10.4 GHz, a 2 cm
// guide) and their patterns
// against tests/reference/circular_pattern.py, an aperture integration
// written apart from the program; the pyramidal default left as it was; the
// options a circular horn refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "run_harness.h"

namespace zolv {
namespace {

using Json = nlohmann::json;
using testing::CommandRun;
using testing::run;

std::vector<std::string> horn(const std::string& family, std::vector<std::string> more = {},
                              const std::string& angle = "60") {
  std::vector<std::string> a = {"--family", family, "--taper",          "12", "--h-angle", angle,
                                "--freq",   "10.4", "--guide-diameter", "2.0"};
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

std::vector<std::string> command(const std::string& name, std::vector<std::string> args) {
  args.insert(args.begin(), name);
  return args;
}

// The reference's levels, dB, of the H, E and 45-degree planes.
struct Level {
  const char* family;
  double deg, h, e, d;
};
const Level kReference[] = {
#include "circular_reference_levels.inc"
};

TEST(CircularCommand, PatternsAreTheIndependentIntegrations) {
  const struct {
    const char* family;
    const char* reference;
    const char* angle;
    double diameter_cm, slant_cm;
  } horns[] = {{"conical", "TE11", "60", 3.649019727147955, 2.6699183204336627},
               {"dual-mode", "dual", "52", 4.1223534077513015, 3.3079581564680556},
               {"corrugated", "HE11", "60", 3.730067443791679, 2.773653496778614}};
  for (const auto& h : horns) {
    const CommandRun design = run(command("design", horn(h.family, {"--format", "json"}, h.angle)));
    ASSERT_EQ(design.status, 0) << design.err;
    const Json j = Json::parse(design.out);
    // The reference integrates these dimensions.
    EXPECT_NEAR(j["horn"]["aperture_diameter_cm"].get<double>(), h.diameter_cm, 1e-9) << h.family;
    EXPECT_NEAR(j["horn"]["slant_length_cm"].get<double>(), h.slant_cm, 1e-9) << h.family;
    EXPECT_EQ(j["flags"][0], "small_aperture") << h.family;
    EXPECT_GE(j["full_wave_runs"]["count"].get<int>(), 1) << h.family;  // runs of its size quoted
    const CommandRun pattern =
        run(command("pattern", horn(h.family, {"--step", "10", "--format", "csv"}, h.angle)));
    ASSERT_EQ(pattern.status, 0) << pattern.err;
    std::istringstream rows(pattern.out);
    std::string line;
    std::getline(rows, line);
    EXPECT_EQ(line, "degrees,h_db,h_phase_deg,e_db,e_phase_deg,d45_db,d45_cross_db");
    int compared = 0;
    while (std::getline(rows, line)) {
      std::vector<double> v;
      std::istringstream cells(line);
      for (std::string c; std::getline(cells, c, ',');)
        v.push_back(c.empty() ? -999 : std::stod(c));
      for (const Level& r : kReference) {
        if (std::string(r.family) != h.reference || r.deg != v[0]) continue;
        EXPECT_NEAR(v[1], r.h, 0.02) << h.family << " " << r.deg;
        EXPECT_NEAR(v[3], r.e, 0.02) << h.family << " " << r.deg;
        EXPECT_NEAR(v[5], r.d, 0.02) << h.family << " " << r.deg;
        ++compared;
      }
    }
    EXPECT_EQ(compared, 10) << h.family;
  }
}

// The pyramidal horn is the default: naming it changes no byte.
TEST(CircularCommand, PyramidalIsTheDefault) {
  const std::vector<std::string> h = {"--taper", "10", "--h-angle", "30",   "--e-angle", "20",
                                      "--freq",  "10", "--guide",   "WR90", "--s",       "0.5"};
  for (const char* name : {"design", "pattern", "band"}) {
    std::vector<std::string> named = h;
    named.insert(named.end(), {"--family", "pyramidal"});
    const CommandRun plain = run(command(name, h));
    const CommandRun with = run(command(name, named));
    EXPECT_EQ(plain.status, 0) << name;
    EXPECT_EQ(plain.out, with.out) << name;
    EXPECT_EQ(plain.err, with.err) << name;
  }
}

// A deep dish (F/D 0.35): every family has a best feed, the chosen one is the
// highest; a corrugated horn's cut file gives `zolv dish --pattern` the
// efficiency the comparison found for the same horn.
TEST(CircularCommand, DishComparesTheFamilies) {
  const std::vector<std::string> dish = {"dish", "--f-over-d", "0.35", "--diameter",
                                         "60",   "--freq",     "10.4"};
  std::vector<std::string> all = dish;
  all.insert(all.end(), {"--family", "all", "--format", "json"});
  const CommandRun r = run(all);
  ASSERT_EQ(r.status, 0) << r.err;
  const Json j = Json::parse(r.out);
  ASSERT_EQ(j["families"].size(), 4u);
  double best = 0;
  std::string best_family;
  for (const Json& f : j["families"]) {
    ASSERT_TRUE(f.contains("aperture_efficiency")) << f.dump();
    const double e = f["aperture_efficiency"].get<double>();
    // A dual-mode step clear of TM11's cut-off keeps that family from the widest beams.
    EXPECT_GT(e, f["family"] == "dual-mode" ? 0.55 : 0.6) << f["family"];
    if (e > best) best = e, best_family = f["family"].get<std::string>();
  }
  EXPECT_EQ(j["chosen"], best_family);
  EXPECT_NE(r.err.find("X_High"), std::string::npos) << r.err;

  std::vector<std::string> corrugated = dish;
  corrugated.insert(corrugated.end(),
                    {"--family", "corrugated", "--taper", "11", "--format", "json"});
  const CommandRun c = run(corrugated);
  ASSERT_EQ(c.status, 0) << c.err;
  const Json cj = Json::parse(c.out);
  const double found = cj["families"][0]["aperture_efficiency"].get<double>();
  MemoryEnv env;
  const CommandRun cut =
      testing::run({"pattern", "--family", "corrugated", "--taper", "11", "--h-angle",
                    cj["dish"]["edge_deg"].dump(), "--freq", "10.4", "--guide", "X_High", "--exact",
                    "--format", "cut", "-o", "c.cut"},
                   &env);
  ASSERT_EQ(cut.status, 0) << cut.err;
  std::vector<std::string> read = dish;
  read.insert(read.end(), {"--pattern", "c.cut", "--format", "json"});
  const CommandRun from_file = testing::run(read, &env);
  ASSERT_EQ(from_file.status, 0) << from_file.err;
  const Json fj = Json::parse(from_file.out);
  EXPECT_NEAR(fj["designs"][0]["efficiency"]["aperture"].get<double>(), found, 2e-4)
      << from_file.out;
  // The horn as built across a band: at its design frequency, with the feed
  // where that put it, the comparison's own figure.
  std::vector<std::string> band = corrugated;
  band.insert(band.end(), {"--band", "9.4,11.4,3"});
  const CommandRun b = run(band);
  ASSERT_EQ(b.status, 0) << b.err;
  const Json bj = Json::parse(b.out);
  ASSERT_EQ(bj["points"].size(), 3u);
  EXPECT_EQ(bj["points"][1]["freq_ghz"], 10.4);
  EXPECT_NEAR(bj["points"][1]["aperture_efficiency"].get<double>(), found, 1e-6);
}

// `--family pyramidal` is the dish as it was.
TEST(CircularCommand, DishPyramidalIsTheDefault) {
  const std::vector<std::string> dish = {"dish", "--f-over-d", "0.45", "--diameter", "60", "--freq",
                                         "10.4", "--guide",    "WR90", "--taper",    "10"};
  std::vector<std::string> named = dish;
  named.insert(named.end(), {"--family", "pyramidal"});
  const CommandRun plain = run(dish);
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out, run(named).out);
}

// --gain --exact for every family: the aperture integral's gain is the one
// asked within 0.1 dB (the pyramidal horn's 19.98 dBi for 20 becomes 20).
TEST(CircularCommand, ExactGainForEveryFamily) {
  for (const char* family : {"pyramidal", "conical", "dual-mode", "corrugated"}) {
    std::vector<std::string> args = {"design", "--family", family,    "--gain",   "20",
                                     "--freq", "10",       "--exact", "--format", "json"};
    const std::vector<std::string> guide =
        std::string(family) == "pyramidal" ? std::vector<std::string>{"--guide", "WR90"}
                                           : std::vector<std::string>{"--guide-diameter", "2.2"};
    args.insert(args.end(), guide.begin(), guide.end());
    const CommandRun r = run(args);
    ASSERT_EQ(r.status, 0) << family << r.err;
    const Json j = Json::parse(r.out);
    const double reached = std::string(family) == "pyramidal"
                               ? j["optimum_gain"]["integral_gain_dbi"].get<double>()
                               : j["horn"]["directivity_dbi"].get<double>();
    EXPECT_NEAR(reached, 20, 0.1) << family;
  }
}

TEST(CircularCommand, UsageErrors) {
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"design", "--taper", "12", "--h-angle", "60", "--freq", "10.4", "--guide", "WR90", "--s",
        "0.5", "--guide-diameter", "2"},
       "--guide-diameter is a circular guide's"},
      {command("design", horn("conical", {"--e-angle", "50"})), "designed at one angle"},
      {{"design", "--family", "conical", "--taper", "12", "--h-angle", "60", "--freq", "10.4",
        "--guide", "WR90"},
       "no circular guide of that label"},
      {command("design", horn("helical")), "--family helical"},
      {command("design", horn("corrugated", {"--at", "10,10"})), "--at is the pyramidal horn's"},
      {command("pattern", horn("conical", {"--s", "3"})), "--s 3"},
  };
  for (const auto& c : cases) {
    const CommandRun r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  // A label of the standard sizes names the guide.
  const CommandRun named = run({"design", "--family", "corrugated", "--taper", "12", "--h-angle",
                                "20", "--freq", "10.4", "--guide", "Ku_Low", "--format", "json"});
  ASSERT_EQ(named.status, 0) << named.err;
  EXPECT_NEAR(Json::parse(named.out)["inputs"]["guide_diameter_cm"].get<double>(), 1.74752, 1e-9);
}

}  // namespace
}  // namespace zolv
