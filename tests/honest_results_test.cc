// What the commands show is what the program could know to be true: every
// design is a horn or says why not, carries the taper it reaches and its
// flags, grouped on standard error; no command builds or shows a design that
// is no horn; no output holds a NaN or an infinity; inputs the program cannot
// compute with are usage errors that say the unit.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/shortest_text.h"
#include "cli/run_command.h"
#include "run_harness.h"

namespace zolv {
namespace {

using Json = nlohmann::json;

using testing::CommandRun;
using testing::run;

// The design inputs as option and value pairs, without a command or an S, so that a test puts its
// command in front and appends `--s` or `--format`. The values stay text and reach the command
// line exactly as typed. The guide is fixed at WR90, which faults_of relies on for its guide
// sizes.
std::vector<std::string> horn(const std::string& taper, const std::string& h, const std::string& e,
                              const std::string& freq) {
  return {"--taper", taper, "--h-angle", h, "--e-angle", e, "--freq", freq, "--guide", "WR90"};
}

// The left side is taken by value, so a chain such as command + inputs + format leaves its
// operands unchanged. A braced list cannot be an operand of +, which is why callers spell out the
// vector type.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// "nan", "inf", "infinity" as words, in any case and sign.
bool has_nan_or_inf(const std::string& text) {
  // A word ends at whatever is not a letter, so "-inf," and "x_nan" match while "information" does
  // not. The expression is static because the sweeps call this for every run and compiling a regex
  // is slow.
  static const std::regex word("(^|[^a-z])(nan|inf|infinity)([^a-z]|$)", std::regex::icase);
  return std::regex_search(text, word);
}

// Splits at every comma and knows no quoting. Empty fields are kept, so "a,,b" gives "a", "", "b";
// callers pick fields by position and an empty invalid or flags field must not shift the ones
// after it.
std::vector<std::string> csv_fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1) {
    fields.push_back(line.substr(start, comma - start));
  }
  // The last field has no comma after it. A line ending in a comma gets an empty last field, and
  // an empty line gives one empty field.
  fields.push_back(line.substr(start));
  return fields;
}

// The codes of a JSON list as one CSV field holds them.
std::string joined(const Json& codes) {
  // An empty list gives an empty text, and two codes "a" and "b" give "a b". The list's order is
  // kept, so the comparison with the CSV also holds both layouts to the same order.
  std::string text;
  for (const Json& c : codes) text += (text.empty() ? "" : " ") + c.get<std::string>();
  return text;
}

// Narrowed to float so that limits written as float compare as equals: a side of 2.286 is not
// below 2.286f. Reading a null as a number throws, so a value that may be null must be tested
// first.
float real(const Json& j) { return static_cast<float>(j.get<double>()); }

// What the JSON's own values say is wrong with a design, worked out from them
// alone: the codes its "invalid" list must hold.
std::set<std::string> faults_of(const Json& d) {
  // A set, because the caller compares which codes were given and not their order. Only solved
  // designs may be passed: nothing here ever yields no_solution.
  std::set<std::string> codes;
  // The inside width and height of WR90 in cm, by plane. With another guide the below_guide codes
  // worked out here would be wrong.
  const std::map<std::string, float> guide = {{"h", 2.286f}, {"e", 1.016f}};
  // Null is how the JSON carries a value that is not finite. It earns its own code, and the false
  // returned keeps the caller from reading it as a number. The design is const, so a key looked up
  // here must exist: a const lookup of a missing key is undefined.
  const auto check = [&codes](const Json& v, const std::string& key) {
    if (v.is_null()) codes.insert(key + "_not_finite");
    return !v.is_null();
  };
  // The string type matters: the literals are turned into strings so that "s_" + p joins text and
  // does not add pointers.
  for (const std::string p : {"h", "e"}) {
    const Json& plane = d[p];
    // An S of 0 is no fault here, only one below it.
    if (check(plane["s"], "s_" + p) && real(plane["s"]) < 0) codes.insert("s_" + p + "_negative");
    if (check(plane["aperture_cm"], "aperture_" + p)) {
      const float side = real(plane["aperture_cm"]);
      // One aperture gets at most one of these codes, the first that fits: -1 cm is not_positive
      // and not also below_guide, while 0.234 cm in the E plane is below_guide. An aperture
      // exactly the size of the guide passes.
      if (!(side > 0)) {
        codes.insert("aperture_" + p + "_not_positive");
      } else if (side < guide.at(p)) {
        codes.insert("aperture_" + p + "_below_guide");
      } else if (side > 1e5f) {
        // Lengths are in cm, so 1e5 is 1 km; the slant and axial lengths have the same limit.
        codes.insert("aperture_" + p + "_above_1_km");
      }
    }
    if (check(plane["flare_deg"], "flare_" + p)) {
      const float flare = real(plane["flare_deg"]);
      // Both ends are excluded: 0 and 90 degrees are faults just as 175.05 is.
      if (!(flare > 0 && flare < 90)) codes.insert("flare_" + p + "_outside_0_90");
    }
    if (check(plane["slant_cm"], "slant_" + p)) {
      const float slant = real(plane["slant_cm"]);
      if (!(slant > 0)) codes.insert("slant_" + p + "_not_positive");
      if (slant > 1e5f) codes.insert("slant_" + p + "_above_1_km");
    }
  }
  // The axial length and the gain belong to the whole design, so their codes carry no plane.
  if (check(d["axial_length_cm"], "axial_length")) {
    const float length = real(d["axial_length_cm"]);
    if (!(length > 0)) codes.insert("axial_length_not_positive");
    if (length > 1e5f) codes.insert("axial_length_above_1_km");
  }
  if (check(d["gain_dbi"], "gain") && real(d["gain_dbi"]) < 0) codes.insert("gain_negative");
  return codes;
}

// The grid of the issue: tapers 0.5 to 60 dB, seven angle pairs, three
// frequencies, WR90; every format of every input set.
TEST(HonestDesigns, GridRowsAreHornsOrSayWhyNot) {
  // Nine tapers, seven angle pairs and three frequencies make 189 input sets, each run in three
  // layouts. The counts asserted at the end depend on these lists.
  const char* tapers[] = {"0.5", "1", "3", "6", "10", "15", "20", "30", "60"};
  const std::pair<const char*, const char*> angles[] = {{"10", "10"}, {"20", "20"}, {"30", "20"},
                                                        {"20", "30"}, {"45", "30"}, {"30", "45"},
                                                        {"64", "64"}};
  int refused = 0, rows = 0, solved = 0, invalid = 0, flagged = 0;
  std::map<std::string, int> reasons, flags;
  for (const char* taper : tapers) {
    for (const auto& [h, e] : angles) {
      for (const char* freq : {"5", "10", "20"}) {
        const std::vector<std::string> inputs = horn(taper, h, e, freq);
        SCOPED_TRACE(std::string(taper) + " dB, H " + h + ", E " + e + ", " + freq + " GHz");
        // The same inputs go through all three layouts, so that the CSV and the table can be held
        // against the JSON. The third run names no format and gets the table.
        const CommandRun json = run(std::vector<std::string>{"design"} + inputs +
                                    std::vector<std::string>{"--format", "json"});
        const CommandRun csv = run(std::vector<std::string>{"design"} + inputs +
                                   std::vector<std::string>{"--format", "csv"});
        const CommandRun table = run(std::vector<std::string>{"design"} + inputs);
        for (const CommandRun* r : {&json, &csv, &table}) {
          EXPECT_FALSE(has_nan_or_inf(r->out + r->err)) << r->out << r->err;
          EXPECT_EQ(r->status, json.status);
        }
        // A refused set has no document to parse, so it must leave the loop here, before the JSON
        // is read. The other two layouts have already been held to the same status.
        if (json.status == 2) {
          // A taper that small at 64 degrees: the obliquity factor alone takes it.
          ++refused;
          EXPECT_NE(json.err.find("widened for the obliquity factor"), std::string::npos);
          continue;
        }
        ASSERT_EQ(json.status, 0) << json.err;
        const Json doc = Json::parse(json.out);
        // The input taper is a positive number of decibels, while the levels reached are negative:
        // a taper of 10 wants a level of -10.
        const float wanted = -real(doc["inputs"]["taper_db"]);
        // The CSV is read in step with the JSON designs, one line for each. The header has to be
        // taken off first, or every row would be compared with the design after it.
        std::istringstream csv_lines(csv.out);
        std::string line;
        std::getline(csv_lines, line);
        // rfind from position 0 is a starts-with test. It pins the column order that the field
        // numbers 1 to 4 below depend on.
        ASSERT_EQ(line.rfind("s,solved,valid,invalid,flags,", 0), 0u) << line;
        for (const Json& d : doc["designs"]) {
          ++rows;
          std::getline(csv_lines, line);
          ASSERT_TRUE(d.contains("valid") && d.contains("invalid")) << d;
          const bool valid = d["valid"];
          const std::set<std::string> said = d["invalid"].get<std::set<std::string>>();
          const std::vector<std::string> fields = csv_fields(line);
          // An assertion and not an expectation, as the next lines index up to field 4.
          ASSERT_GT(fields.size(), 4u);
          EXPECT_EQ(fields[1], d["solved"] ? "true" : "false");
          EXPECT_EQ(fields[2], valid ? "true" : "false");
          EXPECT_EQ(fields[3], joined(d["invalid"]));
          // A row may have no flags list at all; its CSV field is then empty, the same as for an
          // empty list.
          EXPECT_EQ(fields[4], d.contains("flags") ? joined(d["flags"]) : "");
          // An unsolved row has no horn to judge, so its one code is no_solution and the checks of
          // figures, levels and flags are skipped.
          if (!d["solved"]) {
            EXPECT_FALSE(valid);
            EXPECT_EQ(said, std::set<std::string>{"no_solution"});
            continue;
          }
          ++solved;
          // Equality of the sets catches both a fault the program kept quiet about and a code its
          // own figures do not bear out.
          EXPECT_EQ(said, faults_of(d)) << d;
          EXPECT_EQ(valid, said.empty());
          if (!valid) {
            ++invalid;
            for (const std::string& code : said) ++reasons[code];
            // A design that is no horn claims no level and raises no flag: its reasons stand in
            // the invalid list alone.
            EXPECT_TRUE(d["achieved_taper_db"].is_null());
            EXPECT_TRUE(d["flags"].empty());
            continue;
          }
          const Json& level = d["achieved_taper_db"];
          ASSERT_TRUE(level.is_object()) << d;
          const std::set<std::string> raised = d["flags"].get<std::set<std::string>>();
          if (!raised.empty()) ++flagged;
          for (const std::string& code : raised) ++flags[code];
          // Without a level in one of the planes there is no miss to state, yet the taper must
          // still be flagged as missed: an unknown level must not pass for a good one.
          if (level["e"].is_null() || level["h"].is_null()) {
            EXPECT_TRUE(d["taper_miss_db"].is_null());
            EXPECT_EQ(raised.count("taper_missed"), 1u);
            continue;
          }
          // The worse plane counts. With -10 wanted, levels of -12.12 and -10.3 dB give a miss of
          // 2.12 dB.
          const float miss =
              std::max(std::abs(real(level["e"]) - wanted), std::abs(real(level["h"]) - wanted));
          // The tolerance grows with the miss: about 0.0001 dB near zero and 0.0003 dB at a miss
          // of 2.
          EXPECT_NEAR(real(d["taper_miss_db"]), miss, 1e-4f * (1 + miss));
          // The flag is checked in both directions: above half a decibel it must be there, at half
          // a decibel or less it must not.
          EXPECT_EQ(raised.count("taper_missed"), miss > 0.5f ? 1u : 0u) << miss;
        }
        int notes = 0;
        // Counts the notes in the table's own rows. The warnings on standard error open a bracket
        // after "horn" where the rows have a colon, and only standard output is searched.
        for (std::size_t at = table.out.find("not a horn: "); at != std::string::npos;
             at = table.out.find("not a horn: ", at + 1)) {
          ++notes;
        }
        int invalid_here = 0;
        // Unsolved rows are invalid too but get no such note, so they are left out of the count.
        for (const Json& d : doc["designs"]) invalid_here += d["solved"] && !d["valid"];
        EXPECT_EQ(notes, invalid_here) << table.out;
      }
    }
  }
  EXPECT_EQ(refused, 6);
  // Taking the 6 refused sets from 189 leaves 183, and ten rows for each, S from 0.1 to 1, make
  // 1830. A longer grid or series changes this number.
  EXPECT_EQ(rows, 1830);
  EXPECT_GT(invalid, 0);
  // The tallies are printed for the reader; apart from the counts asserted above they decide
  // nothing.
  std::cout << "grid: " << refused << " input sets refused, " << rows << " rows, " << solved
            << " solved, " << invalid << " not horns, " << flagged << " horns flagged\n";
  for (const auto& [code, n] : reasons) std::cout << "  invalid " << code << ": " << n << "\n";
  for (const auto& [code, n] : flags) std::cout << "  flag " << code << ": " << n << "\n";
}

// 10 dB of taper at 30 degrees in H and 20 in E, at 10 GHz. The figures, S lists and code lists
// expected in the tests below belong to these inputs, so changing one means working all of them
// out anew.
const std::vector<std::string> kExample = horn("10", "30", "20", "10");

// `design --taper 3 ...`, S = 0.9: B = 0.234 cm, AlphaE 175.05 deg, G -11.48
// dBi came out solved, exit 0, in every layout.
TEST(HonestDesigns, AStretchedDesignIsShownAsNoHornInEveryLayout) {
  const std::vector<std::string> args =
      std::vector<std::string>{"design"} + horn("3", "30", "20", "10");
  const CommandRun json = run(args + std::vector<std::string>{"--format", "json"});
  ASSERT_EQ(json.status, 0) << json.err;
  // The ninth row of the series, S = 0.9. It must be a copy: the parsed document is a temporary
  // that is gone after this statement, and a reference into it would dangle.
  const Json row = Json::parse(json.out)["designs"][8];
  // Compared as a double, so the JSON has to say 0.9 itself and not the float's longer value
  // 0.89999998.
  EXPECT_EQ(row["s"], 0.9);
  EXPECT_EQ(row["solved"], true);
  EXPECT_EQ(row["valid"], false);
  // Lists compare in order, unlike the sets of the grid test, so the order of the codes is pinned
  // here too. Their causes are the 0.234 cm aperture against a guide of 1.016 cm, the 175.05
  // degree flare and the gain of -11.48 dBi.
  EXPECT_EQ(row["invalid"],
            Json({"aperture_e_below_guide", "flare_e_outside_0_90", "gain_negative"}));
  EXPECT_TRUE(row["achieved_taper_db"].is_null());
  const CommandRun csv = run(args + std::vector<std::string>{"--format", "csv"});
  // The leading line break ties the match to the start of a row, and the two commas after
  // gain_negative are the empty flags field.
  EXPECT_NE(csv.out.find("\n0.9,true,false,aperture_e_below_guide flare_e_outside_0_90 "
                         "gain_negative,,E,"),
            std::string::npos)
      << csv.out;
  const CommandRun table = run(args);
  EXPECT_NE(table.out.find("  -11.48     -14.48      4.514  not a horn: "), std::string::npos)
      << table.out;
  for (const CommandRun* r : {&json, &csv, &table}) {
    EXPECT_NE(r->err.find("zolv: warning: S = 0.9: not a horn ("), std::string::npos) << r->err;
  }
}

// Each finding is one line naming the S values it holds for, not one line a
// design; the figures follow in the same order.
TEST(HonestDesigns, WarningsAreGroupedPerFinding) {
  const CommandRun r = run(std::vector<std::string>{"design"} + kExample);
  ASSERT_EQ(r.status, 0);
  std::vector<std::string> lines;
  std::set<std::string> findings;
  std::istringstream in(r.err);
  for (std::string line; std::getline(in, line);) {
    ASSERT_EQ(line.rfind("zolv: warning: S = ", 0), 0u) << line;
    lines.push_back(line);
    // The prefix checked above is 19 characters long. Searching from there skips the colons of
    // "zolv:" and "warning:" and finds the one that ends the list of S values.
    const std::size_t colon = line.find(": ", 19);
    // What follows the S values, figures left out, is said once.
    EXPECT_TRUE(
        findings.insert(std::regex_replace(line.substr(colon), std::regex("[-0-9.]+"), "#")).second)
        << line;
  }
  // Two of them the map's: S = 0.1 and 0.2 have the same horns of the map
  // as neighbours, 0.3 others.
  EXPECT_EQ(lines.size(), 7u) << r.err;
  // A finding's line names the designs whose JSON carries its code.
  const CommandRun json = run(std::vector<std::string>{"design"} + kExample +
                              std::vector<std::string>{"--format", "json"});
  ASSERT_EQ(json.status, 0) << json.err;
  std::map<std::string, std::string> named;  // code: the S values that carry it
  const Json doc = Json::parse(json.out);
  for (const Json& d : doc["designs"]) {
    for (const Json& code : d["flags"]) {
      std::string& list = named[code.get<std::string>()];
      // Builds the list the way a warning writes it, with S as its shortest text: "0.9, 1" and not
      // "0.9, 1.0".
      list += (list.empty() ? "" : ", ") + shortest_text(real(d["s"]));
    }
  }
  const std::pair<const char*, const char*> groups[] = {{"split_beam_e", "0.7, 0.8, 0.9, 1"},
                                                        {"taper_missed", "1"},
                                                        {"u_beyond_tables_e", "0.9, 1"},
                                                        {"gain_under_15_dbi", "0.8, 0.9, 1"}};
  for (const auto& [code, s_values] : groups) {
    EXPECT_EQ(named[code], s_values) << code;
    // With "S = " before the list and the colon after it the whole list has to match, so a warning
    // naming one S more or fewer is not found.
    EXPECT_NE(r.err.find(std::string("zolv: warning: S = ") + s_values + ": "), std::string::npos)
        << code;
  }
}

// One sentence for each kind of finding: what its code means for the user,
// with the design's figures. Every other test asserts the codes.
TEST(HonestDesigns, EachKindOfFindingSaysWhatItMeans) {
  const std::vector<std::string> example = std::vector<std::string>{"design"} + kExample;
  // Each case looks for its code in the JSON and its sentence on standard error of the same run,
  // which ties the two together.
  const struct {
    std::vector<std::string> args;
    const char* code;
    const char* sentence;
  } cases[] = {
      {example, "split_beam_e",
       "zolv: warning: S = 0.7, 0.8, 0.9, 1: split beam in the E plane: the level on the axis is "
       "2.64 dB (peak at 5.7 deg), 4.09 dB (peak at 5.4 deg), 3.71 dB (peak at 5.0 deg), 2.54 dB "
       "(peak at 9.1 deg) below the pattern's peak"},
      {example, "taper_missed",
       "zolv: warning: S = 1: the levels at the design angles miss the wanted -10 dB by 2.12 dB"},
      {example, "u_beyond_tables_e",
       "zolv: warning: S = 0.9, 1: at the E-plane design angle 20 deg, u = 3.898, 4.337 lies "
       "beyond "
       "the pattern tables (u up to 3.8)"},
      {example, "gain_under_15_dbi",
       "zolv: warning: S = 0.8, 0.9, 1: the gain 13.35, 12.76, 13.61 dBi is under 15 dBi, where "
       "the aperture tables are not to be trusted"},
      {example + std::vector<std::string>{"--s", "0.2"}, "map_off_e",
       "zolv: warning: S = 0.2: the tables were off in the E plane for horns like it: the "
       "full-wave map's t10-h30-e20-s0.1, t10-h30-e20-s0.2, t15-h30-e20-s0.1, t15-h30-e20-s0.2 "
       "came out -0.51 to +0.73 dB from the tables' level at the design angle (simulated minus "
       "predicted); check it with zolv verify"},
      {example + std::vector<std::string>{"--s", "0.3"}, "aperture_under_2_wavelengths_h",
       "cm is under 2 wavelengths (6.000 cm), where the aperture tables are not to be trusted; "
       "the full-wave map's 7 horns with an H-plane aperture under 2 wavelengths came out -1.27 "
       "to +0.31 dB from the tables' level at that plane's design angle"},
      {example + std::vector<std::string>{"--s", "5"}, "s_beyond_tables_e",
       "zolv: warning: S = 5: the E-plane S 5.0000 lies beyond the tables' last row, S = 1: its "
       "pattern, gain and levels are extrapolated"},
      {example + std::vector<std::string>{"--s", "0.05"}, "s_outside_series",
       "zolv: warning: S = 0.05: S lies outside the first series' 0.1 to 1.0, so the aperture is "
       "read off the series' curve extended beyond its ends"},
      {std::vector<std::string>{"design"} + horn("3", "30", "20", "10") +
           std::vector<std::string>{"--s", "0.9"},
       "aperture_e_below_guide",
       "zolv: warning: S = 0.9: not a horn (the E-plane aperture is smaller than the guide"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const CommandRun r = run(c.args + std::vector<std::string>{"--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Json doc = Json::parse(r.out);
    // The last design is the only one when `--s` gives a single value, and S = 1 when the whole
    // series runs. A case without `--s` must therefore use a code that S = 1 carries, even if its
    // sentence names other S values as well.
    const Json& d = doc["designs"].back();
    std::set<std::string> codes;
    // Both lists are searched, since the last case's code is a reason for being no horn and not a
    // flag.
    for (const char* key : {"flags", "invalid"}) {
      if (d[key].is_array()) {
        for (const Json& code : d[key]) codes.insert(code.get<std::string>());
      }
    }
    EXPECT_TRUE(codes.count(c.code)) << d.dump();
    EXPECT_NE(r.err.find(c.sentence), std::string::npos) << r.err;
  }
}

// Where the full-wave map has horns like a design and they were off the
// tables, the design says so and names them; its small apertures say what the
// map found for small horns; a gain run, asking no taper, has no map.
TEST(HonestDesigns, TheMapSaysHowFarTheTablesWereOffForHornsLikeIt) {
  const CommandRun r = run(std::vector<std::string>{"design"} + kExample +
                           std::vector<std::string>{"--s", "0.2,0.3", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const Json doc = Json::parse(r.out);
  const Json& readme = doc["designs"][0];
  // Compared as a whole list: the code must be there and no other flag with it.
  EXPECT_EQ(readme["flags"], Json({"map_off_e"}));
  EXPECT_EQ(readme["map"]["e"]["horns"],
            Json({"t10-h30-e20-s0.1", "t10-h30-e20-s0.2", "t15-h30-e20-s0.1", "t15-h30-e20-s0.2"}));
  // The same horns in the H plane, all within half a decibel.
  EXPECT_EQ(readme["map"]["h"]["horns"], readme["map"]["e"]["horns"]);
  // The tolerance is half a unit of the second decimal, the precision in which the warnings give
  // these offsets.
  EXPECT_NEAR(real(readme["map"]["h"]["off_db_low"]), -0.49f, 0.005f);
  EXPECT_EQ(doc["designs"][1]["flags"], Json({"aperture_under_2_wavelengths_h", "map_off_e"}));
  // At S = 0.3 only the map's S = 0.2 horns count as neighbours, which is why the two designs
  // cannot share one warning.
  EXPECT_EQ(doc["designs"][1]["map"]["e"]["horns"], Json({"t10-h30-e20-s0.2", "t15-h30-e20-s0.2"}));
  EXPECT_NEAR(real(doc["designs"][1]["map"]["e"]["off_db_low"]), 0.65f, 0.005f);
  // The two designs' neighbours differ: one finding each, not one for both.
  EXPECT_EQ(r.err.find("zolv: warning: S = 0.2, 0.3: the tables were off"), std::string::npos)
      << r.err;

  const CommandRun gain =
      run({"design", "--gain", "20", "--freq", "10", "--guide", "WR90", "--format", "json"});
  ASSERT_EQ(gain.status, 0) << gain.err;
  // Kept in a variable because the loop runs over a part of it: looping over a part of a temporary
  // document would read it after its end.
  const Json gain_doc = Json::parse(gain.out);
  for (const Json& d : gain_doc["designs"]) EXPECT_TRUE(d["map"].is_null());
}

// Typed S far from the series: read off the curve's extension, or beyond the
// tables' last row; said, never silent.
TEST(HonestDesigns, SOutsideTheTablesIsFlagged) {
  const CommandRun r = run(std::vector<std::string>{"design"} + kExample +
                           std::vector<std::string>{"--s", "0.05,5", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const Json doc = Json::parse(r.out);
  const Json& low = doc["designs"][0];
  // Flags do not make a design invalid. This one reaches -23.21 dB where -10 was wanted, a miss of
  // at least 13.21 dB, and is still a horn.
  EXPECT_EQ(low["valid"], true);
  EXPECT_NEAR(real(low["achieved_taper_db"]["e"]), -23.21f, 0.01f);
  EXPECT_EQ(low["flags"], Json({"taper_missed", "s_outside_series",
                                "aperture_under_2_wavelengths_h", "map_off_e"}));
  const Json& high = doc["designs"][1];
  // The gain here is extrapolated from the tables, which s_beyond_tables_e tells the user; figure
  // and flag are checked together.
  EXPECT_NEAR(real(high["gain_dbi"]), 797.41f, 0.01f);
  EXPECT_EQ(high["flags"], Json({"taper_missed", "u_beyond_tables_e", "s_beyond_tables_e",
                                 "s_outside_series", "aperture_under_2_wavelengths_h"}));
}

// pattern wrote a header only, drawing drew a horn that turns back on itself,
// model refused with the usage status: now each refuses with status 1 and
// the reasons, and writes nothing.
TEST(HonestDesigns, CommandsOfOneDesignRefuseWhatIsNoHorn) {
  struct Case {
    std::vector<std::string> inputs;
    const char* s;
    const char* reason;
  } designs[] = {
      {horn("3", "30", "20", "10"), "0.9",
       "the E-plane flare half-angle 175.05 deg is not between 0 and 90 deg"},
      {horn("0.5", "30", "20", "10"), "0.3", "the axial length -0.048 cm is not above 0"},
  };
  const std::vector<std::vector<std::string>> commands = {{"pattern"},
                                                          {"pattern", "--format", "json"},
                                                          {"pattern", "--format", "svg"},
                                                          {"pattern", "--format", "cut"},
                                                          {"drawing"},
                                                          {"model"},
                                                          {"model", "--format", "scad"}};
  for (const Case& d : designs) {
    for (const std::vector<std::string>& command : commands) {
      SCOPED_TRACE(command[0] + " " + command.back() + " --s " + d.s);
      const CommandRun r =
          run(command + d.inputs + std::vector<std::string>{"--s", d.s, "-o", "out"});
      // Status 1 and not 2: the inputs are well formed and can be computed with, it is the result
      // that is no horn. The file named by -o must not appear either.
      EXPECT_EQ(r.status, 1);
      EXPECT_NE(r.err.find("is not a horn: "), std::string::npos) << r.err;
      EXPECT_NE(r.err.find(d.reason), std::string::npos) << r.err;
      EXPECT_TRUE(r.files.empty());
    }
  }
  // A horn's flags go with the one design too.
  const CommandRun flagged = run(std::vector<std::string>{"pattern"} + kExample +
                                 std::vector<std::string>{"--s", "0.8", "--format", "json"});
  ASSERT_EQ(flagged.status, 0);
  // Flags come as a list at the top of the pattern's document, where design has one in each row.
  EXPECT_EQ(Json::parse(flagged.out)["flags"],
            Json({"split_beam_e", "aperture_under_2_wavelengths_h", "gain_under_15_dbi",
                  "integral_level_e"}));
  EXPECT_NE(flagged.err.find("zolv: warning: S = 0.8: split beam"), std::string::npos)
      << flagged.err;
}

TEST(HonestDesigns, InputsBeyondWhatCanBeComputedAreUsageErrorsThatSayTheUnit) {
  struct Case {
    std::vector<std::string> change;  // options replacing the example's
    const char* says;
  } cases[] = {
      {{"--freq", "10e9"},
       "--freq 1e+10: the frequency is in GHz, from 0.1 to 1000 GHz (1e+10 Hz is --freq 10)"},
      {{"--freq", "2167"},
       "--freq 2167: the frequency is in GHz, from 0.1 to 1000 GHz (2167 MHz is --freq 2.167)"},
      {{"--freq", "1e-45"}, "--freq 1e-45: the frequency is in GHz, from 0.1 to 1000 GHz"},
      {{"--freq", "0.05"}, "--freq 0.05: the frequency is in GHz"},
      {{"--taper", "81"}, "--taper 81: the edge taper must be above 0 and at most 80 dB"},
      {{"--taper", "0.01"},
       "--taper 0.01 with --h-angle 30: the angle widened for the obliquity factor is 234.74 deg"},
      {{"--taper", "1", "--e-angle", "85"}, "--taper 1 with --e-angle 85"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    std::vector<std::string> inputs = kExample;
    // Walks the changes in pairs of option and value and overwrites the value that follows the
    // same option in the example. An option the example lacks would be passed over silently, so a
    // case may only change options that horn() gives.
    for (std::size_t i = 0; i + 1 < c.change.size(); i += 2) {
      for (std::size_t k = 0; k + 1 < inputs.size(); ++k) {
        if (inputs[k] == c.change[i]) inputs[k + 1] = c.change[i + 1];
      }
    }
    for (const char* command : {"design", "pattern", "drawing", "model"}) {
      std::vector<std::string> args = std::vector<std::string>{command} + inputs;
      // design runs its whole series, while the other three work on one design and are given an S.
      // The refusal must come from the changed input and be the same for all four.
      if (std::string(command) != "design") args = args + std::vector<std::string>{"--s", "0.5"};
      const CommandRun r = run(args + std::vector<std::string>{"-o", "out"});
      EXPECT_EQ(r.status, 2) << command;
      EXPECT_NE(r.err.find(std::string("zolv: ") + c.says), std::string::npos) << r.err;
      EXPECT_TRUE(r.files.empty());
    }
  }
  // One size below the lower limit, one above the upper and one with a height of zero.
  for (const char* size : {"0.0005,0.0005", "2000,1", "2.286,0"}) {
    const CommandRun r = run({"design", "--taper", "10", "--h-angle", "30", "--e-angle", "20",
                              "--freq", "10", "--guide-size", size});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("zolv: --guide-size "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the sizes must be from 0.001 to 1000 cm"), std::string::npos) << r.err;
  }
}

// The issue's three and a sweep of the corners of every input, through every
// command and layout: a value that does not exist is absent, never NaN.
TEST(HonestDesigns, NoOutputHoldsANanOrAnInfinity) {
  const std::vector<std::vector<std::string>> issue = {
      {"drawing", "--s", "0.32", "--e-angle", "20", "--guide", "WR90", "--taper", "10", "--freq",
       "2167", "--h-angle", "30"},
      {"drawing", "--s", "0.32", "--e-angle", "20", "--guide", "WR90", "--taper", "10", "--freq",
       "999", "--h-angle", "30"},
      {"pattern", "--taper", "0.01", "--h-angle", "30", "--e-angle", "20", "--freq", "10",
       "--guide", "WR90", "--s", "1", "--format", "svg"},
      {"design", "--freq", "1e-45", "--taper", "10", "--h-angle", "30", "--e-angle", "20",
       "--guide", "WR90"},
  };
  // The four runs of the issue come first. The sweep adds 6 tapers, 3 angle pairs, 3 frequencies
  // and 4 guides, 216 runs, which makes 220.
  std::vector<std::vector<std::string>> runs = issue;
  // Besides two standard guides, the smallest and the largest size the program accepts. The
  // frequencies 0.1 and 1000 GHz and the taper of 80 dB below are such limits as well.
  const std::vector<std::vector<std::string>> guides = {{"--guide", "WR90"},
                                                        {"--guide", "WR10"},
                                                        {"--guide-size", "0.001,0.001"},
                                                        {"--guide-size", "1000,1000"}};
  const std::vector<std::vector<std::string>> commands = {
      {"design", "--format", "json", "--s", "0.05,0.5,5", "--at", "45,89"},
      {"design", "--format", "csv"},
      {"design", "--format", "table", "--at", "0,10"},
      {"pattern", "--s", "0.5", "--format", "json"},
      {"pattern", "--s", "1", "--format", "svg"},
      {"pattern", "--s", "0.2", "--format", "cut"},
      {"drawing", "--s", "0.32"},
      {"model", "--s", "0.9", "--format", "scad"}};
  for (const char* taper : {"0.01", "0.5", "3", "10", "30", "80"}) {
    for (const auto& [h, e] :
         {std::pair{"0.01", "0.01"}, std::pair{"10", "45"}, std::pair{"89.9", "30"}}) {
      for (const char* freq : {"0.1", "10", "1000"}) {
        for (std::size_t g = 0; g < guides.size(); ++g) {
          const std::vector<std::string>& command = commands[(runs.size() + g) % commands.size()];
          runs.push_back(command +
                         std::vector<std::string>{"--taper", taper, "--h-angle", h, "--e-angle", e,
                                                  "--freq", freq} +
                         guides[g]);
        }
      }
    }
  }
  std::map<int, int> statuses;
  for (const std::vector<std::string>& args : runs) {
    const CommandRun r = run(args + std::vector<std::string>{"-o", "out"});
    std::string all = r.out + r.err;
    // With -o the result goes into a file, so the files' bytes have to be searched along with both
    // streams.
    for (const auto& [name, bytes] : r.files) all += bytes;
    std::string line;
    for (const std::string& a : args) line += a + " ";
    EXPECT_FALSE(has_nan_or_inf(all)) << line << "\n" << all.substr(0, 2000);
    // A refusal is as good as a result here, since many corners of the sweep cannot give a horn;
    // another status is a failure.
    EXPECT_TRUE(r.status == 0 || r.status == 1 || r.status == 2) << line;
    // A file is there exactly when the run succeeded: a refused run leaves none behind, and a
    // successful one does not end without output.
    EXPECT_EQ(r.files.empty(), r.status != 0) << line << r.err;
    ++statuses[r.status];
  }
  EXPECT_GT(statuses[0], 50);  // the sweep does reach designs, not only refusals
}

}  // namespace
}  // namespace zolv
