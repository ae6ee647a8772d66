// `zolv dish` from the command line: the textbook feed read from a cut file,
// a designed horn against a computation written apart from the program, the
// choice over a taper scan, and the usage errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "run_harness.h"

namespace zolv {
namespace {

using Json = nlohmann::json;

using testing::CommandRun;

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// `zolv ARGS...` on an environment holding `files`.
CommandRun run(const std::vector<std::string>& args,
               const std::map<std::string, std::string>& files = {}) {
  MemoryEnv env;
  for (const auto& [path, bytes] : files) EXPECT_TRUE(env.WriteOutput(path, bytes).ok());
  return testing::run(args, &env);
}

std::string e_format(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7E", v);
  return buf;
}

// The ideal feed of gain 6 cos^2(theta) up to 90 degrees and nothing behind,
// as cuts of phi 0 and 90 from 0 to 180 degrees in half-degree steps, in the
// layout `zolv pattern --format cut` writes.
std::string cos_squared_feed() {
  std::string out;
  for (const char* phi : {"0", "90"}) {
    out += "ideal feed 6 cos^2, phi " + std::string(phi) + "\n";
    out += e_format(0) + " " + e_format(0.5) + " 361 " + e_format(std::stod(phi)) + " 3 1 2\n";
    for (int i = 0; i <= 360; ++i) {
      const double t = i * 0.5 * std::numbers::pi / 180;
      const double field = i <= 180 ? std::sqrt(6.0) * std::cos(t) : 0.0;
      out += e_format(field) + " " + e_format(0) + " " + e_format(0) + " " + e_format(0) + "\n";
    }
  }
  return out;
}

// cos^n(theta) up to 90 degrees and nothing behind, cuts of phi 0 and 90 at
// `step` degrees from 0 to 180.
std::string cos_power_feed(int n, double step) {
  std::string out;
  const int count = static_cast<int>(std::lround(180 / step)) + 1;
  for (const char* phi : {"0", "90"}) {
    out += "cos^n feed\n" + e_format(0) + " " + e_format(step) + " " + std::to_string(count) + " " +
           e_format(std::stod(phi)) + " 3 1 2\n";
    for (int i = 0; i < count; ++i) {
      const double t = i * step * std::numbers::pi / 180;
      const double field = t < std::numbers::pi / 2 - 1e-9 ? std::pow(std::cos(t), n) : 0.0;
      out += e_format(field) + " 0 0 0\n";
    }
  }
  return out;
}

double eff(const Json& design, const char* key) { return design["efficiency"][key].get<double>(); }

// The textbook worked example: at F/D 0.5 the feed sees 53.13 degrees,
// 1 - 0.6^3 = 0.784 of its power falls on the dish and the aperture
// efficiency is 0.750. A feed with its phase centre at the focus stays there.
TEST(DishCommand, TextbookCosineFeedFromACutFile) {
  const std::map<std::string, std::string> files = {{"feed.cut", cos_squared_feed()}};
  const CommandRun r = run({"dish", "--pattern", "feed.cut", "--f-over-d", "0.5", "--diameter",
                            "100", "--freq", "10", "--format", "json"},
                           files);
  ASSERT_EQ(r.status, 0) << r.err;
  const Json doc = Json::parse(r.out);
  EXPECT_NEAR(doc["edge_angle_deg"].get<double>(), 53.13, 0.005);
  ASSERT_EQ(doc["designs"].size(), 1u);
  const Json& d = doc["designs"][0];
  EXPECT_NEAR(eff(d, "spillover"), 0.784, 0.005);
  EXPECT_NEAR(eff(d, "aperture"), 0.750, 0.005);
  EXPECT_NEAR(eff(d, "phase"), 1, 1e-4);
  EXPECT_NEAR(eff(d, "polarisation"), 1, 1e-4);
  EXPECT_NEAR(d["feed_distance_cm"].get<double>(), 0, 0.01);
  // 10 log10(0.7507 (pi 100 cm / 3 cm)^2)
  EXPECT_NEAR(d["dish_directivity_dbi"].get<double>(), 39.14, 0.02);
  EXPECT_TRUE(d["chosen"].get<bool>());
  // Rim: cos^2(53.13) = 0.36, -4.44 dB, less 1.94 dB of space loss.
  EXPECT_NEAR(d["edge_illumination_db"]["h"].get<double>(), -6.38, 0.01);

  // Without a frequency the efficiencies stand with the file's phase
  // reference at the focus; no place, no directivity.
  const CommandRun plain =
      run({"dish", "--pattern", "feed.cut", "--f-over-d", "0.5", "--diameter", "100"}, files);
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_NE(plain.out.find("*        -        -        -        -        -    0.751    0.784"),
            std::string::npos)
      << plain.out;
}

// Five designed horns in their dishes (three of S <= 0.3, one of S = 0.5
// and one whose E plane has a shoulder at 16 to 22 degrees, inside its
// 28.07-degree edge), by the horn route and by the route of its own cut file
// (`pattern --format cut`, then `dish --pattern`), against
// tests/reference/aperture_dish.py, which integrates the same aperture field
// over the whole cap and sphere by its own quadrature:
//   F/D 0.45, 12 dB exact, S 0.1, 10.4 GHz: e_ap 0.7193, feed 0.237 cm
//   F/D 0.8, 10 dB, S 0.3:                  e_ap 0.5334, feed 4.347 cm
//   F/D 1.9, 10 dB, S 0.1:                  e_ap 0.7351, feed 4.591 cm
//   F/D 0.6, 10 dB, S 0.5:                  e_ap 0.3422, feed 3.963 cm
//   F/D 1.0, 15 dB, S 0.2, 10.4 GHz:        e_ap 0.4583, feed 8.039 cm
// (D = 60 cm, 10 GHz unless said), and a horn of 15 wavelengths, its phase
// centre far behind its aperture, whose cuts take a finer step:
//   F/D 4, D 300 cm, 20 dB, S 0.2:          e_ap 0.4414, feed 161.507 cm
TEST(DishCommand, DesignedHornsAgreeWithTheirCutFilesAndTheReference) {
  struct Horn {
    const char *f_over_d, *diameter, *freq, *taper, *s;
    bool exact;
    double aperture, feed_cm;
  };
  const Horn horns[] = {
      {"0.45", "60", "10.4", "12", "0.1", true, 0.7193, 0.237},
      {"0.8", "60", "10", "10", "0.3", false, 0.5334, 4.347},
      {"1.9", "60", "10", "10", "0.1", false, 0.7351, 4.591},
      {"0.6", "60", "10", "10", "0.5", false, 0.3422, 3.963},
      {"1.0", "60", "10.4", "15", "0.2", false, 0.4583, 8.039},
      {"4", "300", "10", "20", "0.2", false, 0.4414, 161.507},
  };
  for (const Horn& h : horns) {
    SCOPED_TRACE(std::string("F/D ") + h.f_over_d + ", S " + h.s);
    std::vector<std::string> args = {"dish",   "--f-over-d", h.f_over_d, "--diameter", h.diameter,
                                     "--freq", h.freq,       "--guide",  "WR90",       "--taper",
                                     h.taper,  "--s",        h.s,        "--format",   "json"};
    args.push_back(h.exact ? "--exact" : "--series");
    const CommandRun horn = run(args);
    ASSERT_EQ(horn.status, 0) << horn.err;
    const Json doc = Json::parse(horn.out);
    const Json& d = doc["designs"][0];
    ASSERT_FALSE(d["efficiency"].is_null()) << d;
    EXPECT_NEAR(eff(d, "aperture"), h.aperture, 0.005);
    EXPECT_NEAR(d["feed_distance_cm"].get<double>(), h.feed_cm, 0.02);
    const double product =
        eff(d, "spillover") * eff(d, "illumination") * eff(d, "phase") * eff(d, "polarisation");
    EXPECT_NEAR(product, eff(d, "aperture"), 1e-5);
    for (const char* key : {"aperture", "spillover", "illumination", "phase", "polarisation"}) {
      EXPECT_LE(eff(d, key), 1) << key;
    }
    const std::string edge = std::to_string(doc["edge_angle_deg"].get<double>());
    std::vector<std::string> pattern = {"pattern",   "--taper", h.taper,  "--h-angle", edge,
                                        "--e-angle", edge,      "--freq", h.freq,      "--guide",
                                        "WR90",      "--s",     h.s,      "--format",  "cut"};
    if (h.exact) pattern.push_back("--exact");
    const CommandRun cut = run(pattern);
    ASSERT_EQ(cut.status, 0) << cut.err;
    const CommandRun back = run({"dish", "--pattern", "horn.cut", "--f-over-d", h.f_over_d,
                                 "--diameter", h.diameter, "--freq", h.freq, "--format", "json"},
                                {{"horn.cut", cut.out}});
    ASSERT_EQ(back.status, 0) << back.err;
    const Json back_doc = Json::parse(back.out);
    const Json& c = back_doc["designs"][0];
    for (const char* key : {"aperture", "spillover", "illumination", "phase", "polarisation"}) {
      EXPECT_NEAR(eff(c, key), eff(d, key), 0.002) << key;
    }
    EXPECT_NEAR(c["feed_distance_cm"].get<double>(), d["feed_distance_cm"].get<double>(), 0.01);
    EXPECT_EQ(back.err.find("reaches"), std::string::npos) << back.err;
  }
}

// With no taper the tapers 6 to 20 dB are designed; the chosen horn has the
// highest aperture efficiency of all candidates, and the plot marks it.
TEST(DishCommand, TaperScanChoosesTheBestHorn) {
  const std::vector<std::string> args = {"dish",   "--f-over-d", "0.6",     "--diameter", "120",
                                         "--freq", "10",         "--guide", "WR90"};
  std::vector<std::string> json_args = args;
  json_args.insert(json_args.end(), {"--format", "json", "--plot", "eff.svg"});
  const CommandRun r = run(json_args);
  ASSERT_EQ(r.status, 0) << r.err;
  const Json doc = Json::parse(r.out);
  ASSERT_EQ(doc["designs"].size(), 150u);
  ASSERT_TRUE(doc["chosen"].is_number());
  const Json& chosen = doc["designs"][doc["chosen"].get<std::size_t>()];
  int with_number = 0;
  for (const Json& d : doc["designs"]) {
    if (d["efficiency"].is_null()) {
      EXPECT_TRUE(d.contains("no_number_reason")) << d;
      continue;
    }
    ++with_number;
    if (d["candidate"].get<bool>()) {
      EXPECT_LE(eff(d, "aperture"), eff(chosen, "aperture"));
    }
  }
  EXPECT_GT(with_number, 20);
  const std::string& svg = r.files.at("eff.svg");
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("chosen, e_ap"), std::string::npos);

  std::vector<std::string> csv_args = args;
  csv_args.insert(csv_args.end(), {"--format", "csv"});
  const CommandRun csv = run(csv_args);
  ASSERT_EQ(csv.status, 0) << csv.err;
  std::istringstream lines(csv.out);
  std::string line;
  int rows = -1;
  int chosen_rows = 0;
  while (std::getline(lines, line)) {
    ++rows;
    if (line.find(",true,true,") != std::string::npos) ++chosen_rows;
  }
  EXPECT_EQ(rows, 150);
  EXPECT_EQ(chosen_rows, 1);
}

// The program's own cut file reads back as a feed; an offset and a Cassegrain
// dish report their own angles: rims 2 arctan(110/100) and 2 arctan(10/100)
// about a tilt of 53.44 degrees; 2 arctan(tan(32.0 deg) / 3) for M = 3.
TEST(DishCommand, ReadsThePatternCommandsCutFileAndOtherDishes) {
  const CommandRun cut = run({"pattern", "--taper", "10", "--h-angle", "30", "--e-angle", "30",
                              "--freq", "10", "--guide", "WR90", "--s", "0.3", "--format", "cut"});
  ASSERT_EQ(cut.status, 0) << cut.err;
  const CommandRun r = run({"dish", "--pattern", "horn.cut", "--f-over-d", "0.9", "--diameter",
                            "60", "--freq", "10", "--format", "json"},
                           {{"horn.cut", cut.out}});
  ASSERT_EQ(r.status, 0) << r.err;
  const Json d = Json::parse(r.out)["designs"][0];
  // 10 dB at 30 degrees in both planes, the space loss 0.6 dB beyond.
  EXPECT_NEAR(Json::parse(r.out)["edge_angle_deg"].get<double>(), 31.05, 0.01);
  EXPECT_NEAR(d["edge_illumination_db"]["h"].get<double>(), -11.3, 0.5);
  // The cut's phase is the aperture integral's, referred to the aperture
  // centre: the best place is behind the focus, between the aperture and
  // the apexes, where the phase is flat.
  EXPECT_GT(eff(d, "aperture"), 0.45);
  EXPECT_GT(eff(d, "phase"), 0.99);
  EXPECT_GT(d["feed_distance_cm"].get<double>(), 0.48);
  // The file reaches 180 degrees: the spillover is the whole sphere's.
  EXPECT_EQ(r.err.find("horn.cut reaches"), std::string::npos) << r.err;

  const CommandRun offset =
      run({"dish", "--f-over-d", "0.5", "--diameter", "100", "--offset-height", "10", "--taper",
           "12", "--freq", "10", "--guide", "WR90", "--s", "0.2", "--series", "--format", "json"});
  ASSERT_EQ(offset.status, 0) << offset.err;
  const Json o = Json::parse(offset.out);
  EXPECT_EQ(o["dish"]["kind"], "offset");
  EXPECT_NEAR(o["dish"]["feed_tilt_deg"].get<double>(), 53.44, 0.01);
  EXPECT_NEAR(o["edge_angle_deg"].get<double>(), 42.02, 0.01);
  // The feed's cone and the parent's angle are named apart; the upper rim,
  // further and lower on the feed's pattern, is the darker.
  EXPECT_NEAR(o["dish"]["feed_half_angle_deg"].get<double>(), 42.02, 0.01);
  EXPECT_NEAR(o["dish"]["parent_subtended_deg"].get<double>(), 53.13, 0.01);
  EXPECT_FALSE(o["dish"].contains("subtended_deg"));
  const Json& od = o["designs"][0];
  EXPECT_LT(od["rim_illumination_db"]["upper"].get<double>(),
            od["rim_illumination_db"]["lower"].get<double>() - 1);
  EXPECT_LT(od["cross_polar_peak_db"].get<double>(), -15);

  // M = 3 at F/D 0.4, D 200 cm, the subreflector a tenth of D: the
  // hyperboloid of eccentricity (M + 1) / (M - 1) = 2 whose rim the main focus
  // sees at 64.01 degrees and 10 cm off the axis has its foci 27.833 cm apart
  // and its vertex 6.958 cm from the main focus (the root of |PF2| - |PF1| =
  // 2a found numerically in tests/reference/aperture_dish.py), the feed
  // 80 - 27.833 cm in front of the main vertex. Its shadow costs directivity.
  const CommandRun cassegrain =
      run({"dish", "--f-over-d", "0.4", "--diameter", "200", "--magnification", "3", "--taper",
           "12", "--freq", "10", "--guide", "WR90", "--s", "0.2", "--series", "--format", "json"});
  ASSERT_EQ(cassegrain.status, 0) << cassegrain.err;
  const Json cg = Json::parse(cassegrain.out);
  EXPECT_NEAR(cg["edge_angle_deg"].get<double>(), 23.54, 0.01);
  const Json& sub = cg["dish"]["subreflector"];
  EXPECT_NEAR(sub["diameter_cm"].get<double>(), 20, 1e-4);
  EXPECT_NEAR(sub["eccentricity"].get<double>(), 2, 1e-4);
  EXPECT_NEAR(sub["foci_distance_cm"].get<double>(), 27.8333, 1e-3);
  EXPECT_NEAR(sub["vertex_from_main_focus_cm"].get<double>(), 6.9583, 1e-3);
  EXPECT_NEAR(cg["dish"]["feed_from_main_vertex_cm"].get<double>(), 52.1667, 1e-3);
  EXPECT_NEAR(cg["dish"]["depth_cm"].get<double>(), 200.0 / (16 * 0.4), 1e-3);
  const Json& cd = cg["designs"][0];
  EXPECT_GT(cd["blockage"].get<double>(), 0.9);
  EXPECT_LT(cd["blockage"].get<double>(), 1);
  const double free =
      10 * std::log10(eff(cd, "aperture") * std::pow(std::numbers::pi * 200 / 3, 2));
  EXPECT_NEAR(cd["dish_directivity_dbi"].get<double>(),
              free + 10 * std::log10(cd["blockage"].get<double>()), 1e-3);
}

// The cos^8 feed (the same in both planes, nothing behind it) in an offset
// dish of F/D 0.6, D 100 cm, h 10 cm, read from a cut file: the independent
// vector calculation of tests/reference/aperture_dish.py gives e_ap 0.7165.
// The focal length in place of F/D is the same dish; the spillover's noise and
// the G/T follow from the figures.
TEST(DishCommand, OffsetDishOfACosineFeedAndItsNoise) {
  std::string feed;
  for (const char* phi : {"0", "90"}) {
    feed += "cos^8 feed, phi " + std::string(phi) + "\n";
    feed += e_format(0) + " " + e_format(0.5) + " 361 " + e_format(std::stod(phi)) + " 3 1 2\n";
    for (int i = 0; i <= 360; ++i) {
      const double field = i < 180 ? std::pow(std::cos(i * 0.5 * std::numbers::pi / 180), 8) : 0;
      feed += e_format(field) + " " + e_format(0) + " " + e_format(0) + " " + e_format(0) + "\n";
    }
  }
  std::vector<Json> docs;
  for (const std::vector<std::string>& focus : {std::vector<std::string>{"--f-over-d", "0.6"},
                                                std::vector<std::string>{"--focal-length", "60"}}) {
    std::vector<std::string> args = {
        "dish", "--pattern",    "feed.cut", "--diameter", "100", "--offset-height", "10", "--freq",
        "10",   "--t-receiver", "50",       "--format",   "json"};
    args.insert(args.end(), focus.begin(), focus.end());
    const CommandRun r = run(args, {{"feed.cut", feed}});
    ASSERT_EQ(r.status, 0) << r.err;
    docs.push_back(Json::parse(r.out));
  }
  const Json& d = docs[0]["designs"][0];
  EXPECT_NEAR(eff(d, "aperture"), 0.7165, 0.01);
  EXPECT_EQ(d, docs[1]["designs"][0]);
  const double spill = (1 - eff(d, "spillover")) * 290;
  EXPECT_NEAR(d["spill_noise_k"].get<double>(), spill, 1e-3);
  EXPECT_NEAR(d["g_over_t_db_per_k"].get<double>(),
              d["dish_directivity_dbi"].get<double>() - 10 * std::log10(spill + 50), 1e-3);
}

// The data rows of a dish table: the lines that start with the mark column
// and a taper.
int table_rows(const std::string& table) {
  std::istringstream lines(table);
  std::string line;
  int rows = 0;
  while (std::getline(lines, line)) {
    if (line.size() > 12 && (line[0] == '*' || line[0] == ' ') && line.substr(1, 5) == "     " &&
        std::isdigit(static_cast<unsigned char>(line[7]))) {
      ++rows;
    }
  }
  return rows;
}

// A deep dish, F/D 0.45, 60 cm, 10.4 GHz: the horns solved for each taper by
// default; the chosen one reaches e_ap 0.64, every other design says why, the
// table lists the chosen one and the best of each taper (all with --all), and
// the printed model line makes the very horn chosen, to the digit.
TEST(DishCommand, ChoosesWellSaysWhyAndPrintsTheLinesThatMakeIt) {
  const std::vector<std::string> dish = {"dish",   "--f-over-d", "0.45",    "--diameter", "60",
                                         "--freq", "10.4",       "--guide", "WR90"};
  const CommandRun r = run(dish + std::vector<std::string>{"--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const Json doc = Json::parse(r.out);
  EXPECT_EQ(doc["plan"], "exact");
  ASSERT_TRUE(doc["chosen"].is_number()) << r.out;
  const std::size_t chosen = doc["chosen"].get<std::size_t>();
  const Json& best = doc["designs"][chosen];
  EXPECT_GE(eff(best, "aperture"), 0.64);
  const std::vector<std::string> codes = {"no_design",    "beyond_tables", "not_a_horn",
                                          "taper_missed", "split_beam",    "wider_than_dish",
                                          "no_number",    "lower_e_ap"};
  for (std::size_t i = 0; i < doc["designs"].size(); ++i) {
    const Json& d = doc["designs"][i];
    if (i == chosen) {
      EXPECT_TRUE(d["reasons"].empty()) << d;
      continue;
    }
    ASSERT_FALSE(d["reasons"].empty()) << d;
    for (const Json& reason : d["reasons"]) {
      EXPECT_NE(std::find(codes.begin(), codes.end(), reason["code"]), codes.end()) << reason;
      EXPECT_FALSE(reason["text"].get<std::string>().empty()) << reason;
    }
    if (d["reasons"][0]["code"] == "lower_e_ap") {
      EXPECT_LE(eff(d, "aperture"), eff(best, "aperture"));
    }
  }
  // The chosen horn's trust warnings: it is under 2 wavelengths and 15 dBi.
  const Json& feed = doc["chosen_feed"];
  const std::vector<std::string> flags = feed["flag_codes"];
  EXPECT_NE(std::find(flags.begin(), flags.end(), "gain_under_15_dbi"), flags.end());
  EXPECT_EQ(feed["warnings"].size() >= 1, true);

  // The model line, run, makes an STL; the design of the same options has
  // the chosen horn's sides exactly.
  std::vector<std::string> model = feed["model_args"];
  ASSERT_EQ(model.front(), "model");
  ASSERT_EQ(model.back(), "--flange");
  EXPECT_EQ(
      feed["model_command"], "zolv " + [&] {
        std::string line;
        for (const std::string& a : model) line += (line.empty() ? "" : " ") + a;
        return line;
      }() + " -o feed.stl");
  const CommandRun made = run(model + std::vector<std::string>{"-o", "feed.stl"});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_GT(made.files.at("feed.stl").size(), 84u);
  std::vector<std::string> design = model;
  design.front() = "design";
  design.back() = "--format";
  design.emplace_back("json");
  const CommandRun same = run(design);
  ASSERT_EQ(same.status, 0) << same.err;
  const Json horn = Json::parse(same.out)["designs"][0];
  for (const char* plane : {"h", "e"}) {
    EXPECT_EQ(horn[plane]["aperture_cm"], best[plane]["aperture_cm"]) << plane;
    EXPECT_EQ(horn[plane]["slant_cm"], best[plane]["slant_cm"]) << plane;
  }

  const CommandRun table = run(dish);
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_EQ(table_rows(table.out), 15) << table.out;  // one a taper, 6 to 20 dB
  EXPECT_NE(table.out.find(feed["model_command"].get<std::string>()), std::string::npos);
  EXPECT_NE(table.out.find(feed["drawing_command"].get<std::string>()), std::string::npos);
  EXPECT_NE(table.out.find("--units mm -o feed.pdf"), std::string::npos);
  const CommandRun all = run(dish + std::vector<std::string>{"--all"});
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(table_rows(all.out), static_cast<int>(doc["designs"].size()));
}

// The series designs of --series miss the taper in a deep dish and say by how
// much; a dish deeper than the tables give a small taper at skips those
// tapers, in the dish's terms, and chooses among the rest.
TEST(DishCommand, SeriesMissesAndDeepDishesSkipTapers) {
  const CommandRun series = run({"dish", "--f-over-d", "0.45", "--diameter", "60", "--freq", "10.4",
                                 "--guide", "WR90", "--series", "--format", "json"});
  ASSERT_EQ(series.status, 0) << series.err;
  const Json s = Json::parse(series.out);
  EXPECT_EQ(s["plan"], "series");
  int missed = 0;
  for (const Json& d : s["designs"]) {
    for (const Json& reason : d["reasons"]) {
      if (reason["code"] != "taper_missed") continue;
      ++missed;
      EXPECT_GT(reason["figure"].get<double>(), 0.5) << reason;
    }
  }
  EXPECT_GT(missed, 10);

  const std::vector<std::string> deep = {"dish",   "--f-over-d", "0.3",     "--diameter", "60",
                                         "--freq", "10.4",       "--guide", "WR90"};
  const CommandRun json = run(deep + std::vector<std::string>{"--format", "json"});
  ASSERT_EQ(json.status, 0) << json.err;
  const Json d = Json::parse(json.out);
  EXPECT_TRUE(d["chosen"].is_number());
  const std::vector<double> skipped = d["skipped_tapers_db"];
  ASSERT_FALSE(skipped.empty());
  EXPECT_EQ(skipped.front(), 6);
  for (const Json& row : d["designs"]) {
    EXPECT_GT(row["taper_db"].get<double>(), skipped.back());
  }
  const CommandRun table = run(deep);
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("skipped: edge angle 79.61 deg is beyond"), std::string::npos)
      << table.out;
  EXPECT_EQ(table.err.find("--h-angle"), std::string::npos) << table.err;
}

// Dishes that are none, and tapers and widths no horn gives: usage errors in
// the options typed and their units, at once.
TEST(DishCommand, RefusesWhatIsNoDishInTheOptionsTyped) {
  struct Case {
    std::vector<std::string> args;
    std::vector<const char*> said;
  };
  const std::vector<std::string> horn = {"--freq", "10.4", "--guide", "WR90"};
  const Case cases[] = {
      // Metres typed as cm: under two wavelengths.
      {{"dish", "--f-over-d", "0.45", "--diameter", "0.6"},
       {"--diameter 0.6", "cm", "2 wavelengths"}},
      {{"dish", "--f-over-d", "0.45", "--diameter", "1"}, {"--diameter 1", "cm"}},
      {{"dish", "--f-over-d", "0.45", "--diameter", "1", "--pattern", "feed.cut", "--freq", "10"},
       {"--diameter 1", "cm"}},
      // Every horn that fills 0.7 degrees is wider than the 120 cm dish.
      {{"dish", "--f-over-d", "0.4", "--diameter", "120", "--magnification", "100"},
       {"--diameter 120", "narrower than every horn", "cm"}},
      // Flatter than a sixteenth of a wavelength: bounded, not minutes.
      {{"dish", "--f-over-d", "1e6", "--diameter", "60"}, {"--f-over-d 1e+06", "flat plate"}},
      {{"dish", "--f-over-d", "0.4", "--diameter", "60", "--magnification", "1e6"},
       {"--magnification 1e+06", "flat plate"}},
      {{"dish", "--f-over-d", "0.5", "--diameter", "60", "--offset-height", "1e30"},
       {"--offset-height 1e+30", "no feed can fill it"}},
      {{"dish", "--f-over-d", "0.45", "--diameter", "60", "--taper", "1e-30"},
       {"--taper 1e-30", "edge angle of 58.11 deg"}},
      {{"design", "--beamwidth", "179,179"}, {"--beamwidth 179,179", "89.5 deg"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    if (std::find(args.begin(), args.end(), "--pattern") == args.end()) args = args + horn;
    const CommandRun r = run(args, {{"feed.cut", cos_squared_feed()}});
    const std::string line = args[1] + " " + args[2] + " ...";
    EXPECT_EQ(r.status, 2) << line << "\n" << r.err;
    for (const char* said : c.said) EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
    // No option nobody typed, and no number of a dozen digits.
    EXPECT_EQ(r.err.find("--h-angle"), std::string::npos) << r.err;
    EXPECT_FALSE(std::regex_search(r.err, std::regex("[0-9]{12}"))) << r.err;
    EXPECT_TRUE(r.out.empty()) << line;
  }
  // A dish printed without a wavelength keeps its equivalent F/D short.
  const CommandRun flat =
      run({"dish", "--f-over-d", "1e30", "--diameter", "60", "--pattern", "feed.cut"},
          {{"feed.cut", cos_squared_feed()}});
  EXPECT_FALSE(std::regex_search(flat.out, std::regex("[0-9]{12}"))) << flat.out;
}

// The chosen horn as built across a band: at 9.4 and 11.4 GHz its aperture
// efficiency with the feed held where 10.4 GHz put it (0.237 cm), and the
// feed's own directivity, against tests/reference/aperture_dish.py
// (`horns` with the place given):
//   9.4 GHz: e_ap 0.7144, feed 9.654 dBi;  11.4 GHz: e_ap 0.7063, 11.262 dBi
// (free to move at 11.4 GHz the feed would go to 0.316 cm for 0.7067). At
// 10.4 GHz the band gives the dish's own row; each layout has every point.
TEST(DishCommand, BandOfTheBuiltHorn) {
  const std::vector<std::string> dish = {"dish",   "--f-over-d", "0.45",    "--diameter", "60",
                                         "--freq", "10.4",       "--guide", "WR90",       "--taper",
                                         "12",     "--s",        "0.1",     "--exact"};
  const CommandRun own = run(dish + std::vector<std::string>{"--format", "json"});
  ASSERT_EQ(own.status, 0) << own.err;
  const Json row = Json::parse(own.out)["designs"][0];
  const CommandRun band =
      run(dish + std::vector<std::string>{"--band", "9.4,11.4,3", "--format", "json"});
  ASSERT_EQ(band.status, 0) << band.err;
  const Json doc = Json::parse(band.out);
  EXPECT_EQ(doc["feed_distance_cm"], row["feed_distance_cm"]);
  const Json& points = doc["points"];
  ASSERT_EQ(points.size(), 3u);
  struct Reference {
    std::size_t point;
    double aperture, feed_dbi;
  };
  for (const Reference& r : {Reference{0, 0.7144, 9.654}, Reference{2, 0.7063, 11.262}}) {
    // Tight enough to tell the feed held from one moved (0.7067 at 11.4 GHz).
    EXPECT_NEAR(eff(points[r.point], "aperture"), r.aperture, 0.0003);
    EXPECT_NEAR(points[r.point]["feed_directivity_dbi"].get<double>(), r.feed_dbi, 0.01);
  }
  const Json& mid = points[1];
  EXPECT_EQ(mid["efficiency"], row["efficiency"]);
  for (const char* key : {"dish_directivity_dbi", "edge_illumination_db", "blockage",
                          "feed_directivity_dbi", "spill_noise_k"}) {
    EXPECT_EQ(mid[key], row[key]) << key;
  }
  // A larger dish in wavelengths: the directivity rises across the band.
  EXPECT_LT(points[0]["dish_directivity_dbi"].get<double>(),
            points[2]["dish_directivity_dbi"].get<double>());

  const std::vector<std::string> wide = dish + std::vector<std::string>{"--band", "6,14,5"};
  const CommandRun csv = run(wide + std::vector<std::string>{"--format", "csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 6);
  EXPECT_NE(csv.out.find("\n6,below_cutoff,"), std::string::npos) << csv.out;
  EXPECT_NE(csv.out.find("\n14,overmoded,"), std::string::npos) << csv.out;
  const CommandRun table = run(dish + std::vector<std::string>{"--band", "9.4,11.4,3"});
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("10.400"), std::string::npos);
  EXPECT_NE(table.out.find("design"), std::string::npos);
  const CommandRun svg = run(wide + std::vector<std::string>{"--format", "svg"});
  ASSERT_EQ(svg.status, 0) << svg.err;
  EXPECT_NE(svg.out.find("<svg"), std::string::npos) << svg.out.substr(0, 80);
  EXPECT_NE(svg.out.find("</svg>"), std::string::npos);
}

TEST(DishCommand, RefusesWhatItCannotTake) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  const std::vector<std::string> horn = {"--freq", "10", "--guide", "WR90"};
  auto with = [&](std::vector<std::string> a) {
    a.insert(a.begin(), "dish");
    return a;
  };
  const Case cases[] = {
      {with({"--taper", "10", "--freq", "10", "--guide", "WR90"}), 2, "give the dish"},
      {with({"--f-over-d", "0.5", "--diameter", "100", "--h-angle", "20", "--freq", "10", "--guide",
             "WR90"}),
       2, "--h-angle and --e-angle are the dish's edge angle"},
      {with({"--f-over-d", "0.2", "--diameter", "100", "--freq", "10", "--guide", "WR90"}), 2,
       "the edge angle is"},
      {with({"--f-over-d", "0.5", "--diameter", "100", "--pattern", "feed.cut", "--taper", "10"}),
       2, "--pattern excludes the horn options"},
      {with({"--f-over-d", "0.5", "--diameter", "100", "--pattern", "missing.cut"}), 1,
       "missing.cut"},
      {with({"--f-over-d", "0.5", "--diameter", "100", "--pattern", "bad.cut"}), 1,
       "bad.cut:3: give four numbers"},
      {with({"--f-over-d", "0.5", "--diameter", "100", "--pattern", "one.cut"}), 1,
       "one.cut: a feed needs two or more cuts"},
      {with({"--f-over-d", "0", "--diameter", "100", "--pattern", "feed.cut"}), 2,
       "--f-over-d 0: must be above 0"},
      {with({"--f-over-d", "0.5", "--diameter", "100", "--pattern", "feed.cut", "--format", "svg"}),
       2, "--format svg goes with --band"},
      {with({"--f-over-d", "0.5", "--diameter", "100", "--pattern", "feed.cut", "--band", "9,11"}),
       2, "--band excludes --pattern"},
      {with({"--f-over-d", "0.5", "--diameter", "100", "--taper", "12", "--freq", "10", "--guide",
             "WR90", "--band", "11,9"}),
       2, "--band 11,9: give F1,F2"},
      // Cut files that once gave efficiencies far above 1.
      {with({"--f-over-d", "0.5", "--diameter", "100", "--pattern", "far.cut"}), 1,
       "far.cut:2: the cut's angles run from 0 to 200 degrees"},
      {with({"--f-over-d", "0.5", "--diameter", "100", "--pattern", "two.cut"}), 1,
       "two.cut: the cuts' step of 90 degrees is too coarse"},
      {with({"--f-over-d", "0.5", "--diameter", "100", "--pattern", "coarse.cut"}), 1,
       "coarse.cut: the cuts' step of 45 degrees is too coarse for the efficiencies' integrals: "
       "give "},
      {with({"--f-over-d", "0.5", "--focal-length", "50", "--diameter", "100", "--pattern",
             "feed.cut"}),
       2, "give the dish: --f-over-d F/D or --focal-length F"},
      {with({"--focal-length", "-5", "--diameter", "100", "--pattern", "feed.cut"}), 2,
       "--focal-length -5: must be above 0"},
      {with({"--f-over-d", "0.5", "--diameter", "100", "--sub-diameter", "10", "--pattern",
             "feed.cut"}),
       2, "--sub-diameter goes with --magnification"},
      {with({"--f-over-d", "0.5", "--diameter", "100", "--magnification", "3", "--sub-diameter",
             "100", "--pattern", "feed.cut"}),
       2, "--sub-diameter 100: must lie between 0 and the diameter 100 cm"},
      {with(
           {"--f-over-d", "0.5", "--diameter", "100", "--t-ground", "-1", "--pattern", "feed.cut"}),
       2, "--t-ground -1: a temperature in kelvin"},
      // The full-wave check is of the chosen horn at the design frequency,
      // its run's options with it alone; all refused before any engine.
      {with({"--f-over-d", "0.5", "--diameter", "100", "--pattern", "feed.cut", "--verify"}), 2,
       "--verify excludes --pattern and --band"},
      {with({"--f-over-d", "0.5", "--diameter", "100", "--taper", "12", "--freq", "10", "--guide",
             "WR90", "--verify", "--band", "9,11"}),
       2, "--verify excludes --pattern and --band"},
      {with({"--f-over-d", "0.5", "--diameter", "100", "--taper", "12", "--freq", "10", "--guide",
             "WR90", "--mesh-spread"}),
       2, "the options of the full-wave run go with --verify"},
      {with({"--f-over-d", "0.5", "--diameter", "100", "--taper", "12", "--freq", "10", "--guide",
             "WR90", "--verify", "--cells-per-wavelength", "5"}),
       2, "--cells-per-wavelength 5: give 10 to 100 cells"},
      {with({"--f-over-d", "0.5", "--diameter", "100", "--taper", "12", "--freq", "10", "--guide",
             "WR90", "--verify", "--symmetry", "eighth"}),
       2, "--symmetry eighth: give quarter, half or full"},
  };
  const std::map<std::string, std::string> files = {
      {"feed.cut", cos_squared_feed()},
      {"bad.cut", "t\n0 1 2 0 3 1 2\n1 0 0\n"},
      {"one.cut", "t\n0 1 2 0 3 1 2\n1 0 0 0\n0.5 0 0 0\n"},
      {"far.cut", "t\n0 200 2 0 3 1 2\n1 0 0 0\n1 0 0 0\n"},
      {"two.cut", "t\n0 90 2 0 3 1 2\n1 0 0 0\n0 0 0 0\nt\n0 90 2 90 3 1 2\n1 0 0 0\n0 0 0 0\n"},
      {"coarse.cut", cos_power_feed(6, 45)},
  };
  for (const Case& c : cases) {
    const CommandRun r = run(c.args, files);
    EXPECT_EQ(r.status, c.status) << c.message << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << c.message;
  }
}

}  // namespace
}  // namespace zolv
