/*
 * Checks the built-in horn table against the CSV file it mirrors, then the two lookups against
 * names and ranges worked out from its rows. The first test needs the source tree, which it finds
 * through ZOLV_SOURCE_DIR. The expected name lists are in table order, so moving rows in the table
 * breaks them even when the same horns match.
 */
#include "analysis/tables_map.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace zolv {
namespace {

// Splits at every comma and leaves quotes in place. An empty field after a final comma is not
// returned.
std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  for (std::string f; std::getline(in, f, ',');) out.push_back(f);
  return out;
}

const MapHorn* find(const std::string& name) {
  for (const MapHorn& h : map_horns()) {
    if (name == h.name) return &h;
  }
  return nullptr;
}

// The table is the data file's finished cases: their names, the design each
// name spells and simulated minus predicted in each plane.
TEST(TablesMap, RowsAreTheMapFilesFinishedCases) {
  std::ifstream file(ZOLV_SOURCE_DIR "/doc/map/map.csv");
  ASSERT_TRUE(file.good());
  std::string line;
  std::getline(file, line);
  const std::vector<std::string> head = fields(line);
  std::map<std::string, std::size_t> column;
  // Values are found by their header, so columns may move, except the case name, which is read
  // from the first field.
  for (std::size_t k = 0; k < head.size(); ++k) column[head[k]] = k;
  std::size_t done = 0;
  while (std::getline(file, line)) {
    const std::vector<std::string> f = fields(line);
    if (f[column["state"]] != "done") continue;
    ++done;
    const std::string name = f[0].substr(1, f[0].size() - 2);  // quoted
    const MapHorn* h = find(name);
    ASSERT_NE(h, nullptr) << name;
    char spelled[64];
    // %g writes 10 without decimals and 0.1f as 0.1, the way the case names spell them.
    std::snprintf(spelled, sizeof spelled, "t%g-h%g-e%g-s%g", h->taper_db, h->h_deg, h->e_deg,
                  h->s);
    EXPECT_EQ(name, spelled);
    const auto value = [&](const char* c) { return std::stod(f[column[c]]); };
    EXPECT_NEAR(h->h_off_db, value("h_simulated_db") - value("h_predicted_db"), 1e-4) << name;
    EXPECT_NEAR(h->e_off_db, value("e_simulated_db") - value("e_predicted_db"), 1e-4) << name;
  }
  // Each finished case was found in the table above; the count catches a table row that the file
  // does not list as finished.
  EXPECT_EQ(done, map_horns().size());
}

TEST(TablesMap, NeighboursAreTheHornsWithinEachReach) {
  struct Case {
    const char* what;
    float taper, h, e;
    Plane first;
    float s;
    std::vector<std::string> names;
    float e_low, e_high;
  };
  const std::vector<std::string> readme = {"t10-h30-e20-s0.1", "t10-h30-e20-s0.2",
                                           "t15-h30-e20-s0.1", "t15-h30-e20-s0.2"};
  // In the 12.5 dB case, tapers 10 and 15 are 2.5 away but 20 is 7.5 away; H 40 reaches 30 and 40
  // but not 60, and E 30 reaches both 20 and 40. The misses go past one reach by half a unit: E
  // 9.5 is 10.5 from 20, and taper 25.5 is 5.5 from 20.
  const std::vector<Case> cases = {
      {"the README horn", 10, 30, 20, Plane::kE, 0.2f, readme, -0.5063f, 0.7323f},
      // Each reach is inclusive, typed values as the user types them.
      {"S 0.1 further",
       10,
       30,
       20,
       Plane::kE,
       0.3f,
       {"t10-h30-e20-s0.2", "t15-h30-e20-s0.2"},
       0.6528f,
       0.7323f},
      {"between two rows of the map",
       12.5f,
       40,
       30,
       Plane::kE,
       0.2f,
       {"t10-h30-e20-s0.1", "t10-h30-e20-s0.2", "t10-h40-e40-s0.1", "t10-h40-e40-s0.3",
        "t15-h30-e20-s0.1", "t15-h30-e20-s0.2", "t15-h40-e40-s0.2"},
       -0.7583f,
       1.2468f},
      {"just past the angle reach", 10, 30, 9.5f, Plane::kE, 0.2f, {}, 0, 0},
      {"just past the taper reach", 25.5f, 30, 20, Plane::kE, 0.2f, {}, 0, 0},
      {"the other first plane", 10, 30, 20, Plane::kH, 0.2f, {}, 0, 0},
  };
  for (const Case& c : cases) {
    const MapNeighbours n = map_neighbours(c.taper, c.h, c.e, c.first, c.s);
    EXPECT_EQ(n.e.names, c.names) << c.what;
    EXPECT_EQ(n.h.names, c.names) << c.what;
    EXPECT_EQ(n.e.count, static_cast<int>(c.names.size())) << c.what;
    // With no neighbours the range carries no meaning, so only the names and count are checked.
    if (c.names.empty()) continue;
    EXPECT_FLOAT_EQ(n.e.low_db, c.e_low) << c.what;
    EXPECT_FLOAT_EQ(n.e.high_db, c.e_high) << c.what;
  }
}

TEST(TablesMap, SmallHornsAreThoseUnderTheLimitInThatPlane) {
  // Just outside the limit is t20-h40-e40-s0.2, with an H side of 2.011 wavelengths.
  const MapOffsets h = map_small_horns(Plane::kH, 2);
  EXPECT_EQ(h.names,
            (std::vector<std::string>{"t10-h30-e20-s0.1", "t10-h40-e40-s0.1", "t10-h40-e40-s0.3",
                                      "t10-h60-e50-s0.2", "t15-h40-e40-s0.2", "t15-h60-e50-s0.2",
                                      "t20-h60-e50-s0.2"}));
  EXPECT_FLOAT_EQ(h.low_db, -1.2654f);
  EXPECT_FLOAT_EQ(h.high_db, 0.3118f);
  const MapOffsets e = map_small_horns(Plane::kE, 2);
  EXPECT_EQ(e.names, (std::vector<std::string>{"t10-h40-e40-s0.1", "t10-h60-e50-s0.2"}));
  // The smallest E side in the table is 1.005 wavelengths, so none is under 1.
  EXPECT_EQ(map_small_horns(Plane::kE, 1).count, 0);
}

}  // namespace
}  // namespace zolv
