// `zolv design` against the dialogue: the same inputs give the same designs
// and analyses, byte for byte once laid out with the reports' own layouts;
// the JSON and CSV carry the core's exact floats; bad command lines are usage
// errors that name the option and leave no output file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/design_result.h"
#include "analysis/horn_analysis.h"
#include "base/shortest_text.h"
#include "cli/horn_options.h"
#include "cli/run_command.h"
#include "design/horn_run.h"
#include "dialogue/analysis_records.h"
#include "dialogue/design_records.h"
#include "dialogue/horn_list.h"
#include "dialogue/run_files.h"
#include "float_bits.h"
#include "report/design_layouts.h"
#include "run_harness.h"
#include "wr90_run.h"

namespace zolv {
namespace {

using Json = nlohmann::json;

// The bytes that these records put into a report.
std::string report_bytes(const std::vector<Record>& records) {
  // Nothing is put between records, so line breaks come from file_text itself and a difference in
  // a record's own layout shows in the byte comparison.
  std::string text;
  for (const Record& r : records) text += r.file_text();
  return text;
}

// What follows the header lines of a report (the frequency line is the last).
std::string after_header(const std::string& report) {
  // A report without the frequency line gives an empty string, which then fails against the
  // expected bytes. The + 2 steps over the CR LF, so the result begins at the first byte after the
  // header.
  const std::size_t freq = report.find("Frequency (GHz) : ");
  if (freq == std::string::npos) return "";
  return report.substr(report.find("\r\n", freq) + 2);
}

// One set of inputs told twice, as dialogue answers and as command-line options. `start` is read
// by position, and guide_answers and guide_args must mean the same guide, or the two sides compute
// different horns. The pairs are E then H whichever plane is designed first; answers() swaps them
// where needed.
struct Case {
  const char* name;
  std::vector<std::string> start;                          // ET, THD, TED, F
  std::vector<std::string> guide_answers;                  // menu answer, and a, b for a typed size
  std::vector<std::string> guide_args;                     // the same guide on the command line
  std::vector<std::string> more;                           // further S values
  std::vector<std::pair<std::string, std::string>> pairs;  // E, H angles
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The text must read as a number: the optional is dereferenced without a check.
float number(const std::string& text) { return *read_option_number(text); }

// Fills the options directly, past the argv parser, so that the expected values rest on
// resolve_horn alone. It uses EXPECT because GoogleTest's ASSERT macros return without a value and
// cannot stand in a function that returns one.
HornRun resolved(const Case& c) {
  HornOptions o;
  o.taper = number(c.start[0]);
  o.h_angle = number(c.start[1]);
  o.e_angle = number(c.start[2]);
  o.freq = number(c.start[3]);
  if (c.guide_args[0] == "--guide") {
    o.guide = c.guide_args[1];
  } else {
    // Width and height are separate elements here, at 1 and 2, where a command line joins them
    // with a comma in one argument.
    o.guide_size = {number(c.guide_args[1]), number(c.guide_args[2])};
  }
  HornRun run;
  EXPECT_TRUE(resolve_horn(o, &run).ok());
  return run;
}

// Keeps the order of c.pairs, which answers() also follows, so that index j of a row's results
// belongs to the j-th pair typed into the dialogue.
std::vector<AnglePair> pairs_of(const Case& c) {
  std::vector<AnglePair> pairs;
  for (const auto& [e, h] : c.pairs) pairs.push_back({number(e), number(h)});
  return pairs;
}

// The dialogue's answers: the start, Y for each further S, then an analysis
// of every designed horn at every pair, then N.
std::string answers(const Case& c, const DesignReport& series, const DesignReport& more) {
  // Needs the computed reports as well as the case, because the text to type depends on which
  // plane comes first and on which rows have a design. One answer too many or too few would shift
  // the ones after it to the wrong questions.
  std::string a;
  for (const std::string& s : c.start) a += s + "\n";
  for (const std::string& s : c.guide_answers) a += s + "\n";
  for (const std::string& s : c.more) a += "Y\n" + s + "\n";
  const bool e_first = series.run.setup.first == Plane::kE;
  std::vector<std::string> typed;
  // `typed` runs parallel to `rows`: the series first, then the further values. A series S exists
  // only as a float, so it is typed as its shortest text; a further S is typed again exactly as
  // the case spells it.
  for (const DesignRow& r : series.rows) typed.push_back(shortest_text(r.s));
  typed.insert(typed.end(), c.more.begin(), c.more.end());
  std::vector<const DesignRow*> rows;
  for (const DesignRow& r : series.rows) rows.push_back(&r);
  for (const DesignRow& r : more.rows) rows.push_back(&r);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A row without a design has no horn to analyse. Skipping it here instead of leaving it out of
    // `rows` keeps typed[i] beside its own row.
    if (!rows[i]->design.has_value()) continue;
    a += "A\n" + typed[i] + "\n";
    for (std::size_t k = 0; k < c.pairs.size(); ++k) {
      const auto& [e, h] = c.pairs[k];
      // The first plane's angle is typed first. For the pairs {20, 10} and {33, 15} with E first
      // the answers are 20, 10, y, 33, 15, n; with H first they would be 10, 20, y, 15, 33, n.
      a.append(e_first ? e : h).append("\n").append(e_first ? h : e).append("\n");
      a += k + 1 < c.pairs.size() ? "y\n" : "n\n";
    }
  }
  return a + "N\n";
}

class DesignCommandTest : public ::testing::TestWithParam<Case> {};

// Computes the designs with compute_designs, answers the dialogue with the same inputs, then lays
// the computed values out as records and compares them with the dialogue's two reports. Since the
// comparison is of bytes, a changed digit, blank or line order fails as surely as a wrong value.
TEST_P(DesignCommandTest, SameBytesAsTheDialoguesReports) {
  const Case& c = GetParam();
  const HornRun run = resolved(c);
  const std::vector<AnglePair> pairs = pairs_of(c);
  // An empty list of S asks for the program's own series of designs.
  const DesignReport series = compute_designs(run, {}, pairs);
  std::vector<float> more_s;
  for (const std::string& s : c.more) more_s.push_back(number(s));
  // The empty case is kept away from compute_designs, which would take it as a request for the
  // series and compute those horns a second time.
  const DesignReport more = more_s.empty() ? DesignReport() : compute_designs(run, more_s, pairs);

  const testing::RunOutput dialogue = testing::run_with_answers(answers(c, series, more));
  // Stops here if the dialogue failed, since the reports of a broken session would only add
  // misleading differences.
  ASSERT_TRUE(dialogue.status.ok()) << dialogue.status.message();

  const Plane first = run.setup.first;
  const Plane second = run.setup.second();
  std::vector<Record> design;
  std::vector<Record> analysis;
  // Series before further values, the order in which answers() makes the dialogue design and
  // analyse them.
  for (const DesignReport* report : {&series, &more}) {
    for (const DesignRow& row : report->rows) {
      // An S without a solution leaves a line in the design report and nothing in the analysis
      // report, in step with answers(), which asks for no analysis of it.
      if (!row.design) {
        design.push_back(failure_line(row.s));
        continue;
      }
      design.push_back(design_block(first, *row.design));
      // The echo of S below takes the row's own value, while the angle results take S from the
      // stored horn.
      const HornRecord& k = row.stored;
      analysis.push_back(horn_dimensions_note());
      analysis.push_back(s_echo(first, row.s));
      analysis.push_back(phase_centre_title(first));
      analysis.push_back(phase_centre_values(first, row.centre_first));
      analysis.push_back(phase_centre_title(second));
      analysis.push_back(phase_centre_values(second, row.centre_second));
      for (std::size_t j = 0; j < pairs.size(); ++j) {
        // The same swap as in answers(): the echoes must show the angles in the order they were
        // typed. The results need no swap, being kept by first and second plane already.
        const bool e_first = first == Plane::kE;
        analysis.push_back(angle_echo(true, first, e_first ? pairs[j].e_deg : pairs[j].h_deg));
        analysis.push_back(angle_echo(false, second, e_first ? pairs[j].h_deg : pairs[j].e_deg));
        analysis.push_back(angle_result(true, first, k.s1, row.pairs[j].first));
        analysis.push_back(angle_result(false, second, k.s2, row.pairs[j].second));
        // Repeats the y or n typed after this pair: y while another pair follows, n after the
        // last.
        analysis.push_back(more_angles_echo(j + 1 < pairs.size() ? 'y' : 'n'));
      }
    }
  }
  // The dialogue ends its design report with this row of stars; the analysis report has no such
  // ending.
  Record closing;
  closing.NewLine().Blanks(25).Text(std::string(30, '*')).NewLine();
  design.push_back(closing);
  EXPECT_EQ(after_header(dialogue.design_report), report_bytes(design));
  EXPECT_EQ(after_header(dialogue.analysis_report), report_bytes(analysis));
}

// Between them the cases cover both spellings of a guide's name, a typed size, runs with and
// without further S values, and a design that fails. The name becomes part of the test's name, so
// it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesignCommandTest,
    ::testing::Values(Case{"EPlaneFirst",
                           {"10", "30", "20", "10"},
                           {"3"},
                           {"--guide", "WR90"},
                           {"0.45", "0.25"},
                           {{"20", "10"}, {"33", "15"}}},
                      Case{"HPlaneFirst",
                           {"12", "15", "25", "10"},
                           {"3"},
                           {"--guide", "WR-90"},
                           {"0.3333"},
                           {{"20", "10"}, {"30", "12.5"}}},
                      Case{"TypedGuide",
                           {"10", "30", "20", "10"},
                           {"6", "2.5", "1.2"},
                           {"--guide-size", "2.5", "1.2"},
                           {},
                           {{"20", "10"}, {"0", "45"}}},
                      // The menu's fourth entry, labelled WR64, is the size of WR-34.
                      Case{"MenuWR64IsWR34",
                           {"15", "20", "40", "20"},
                           {"4"},
                           {"--guide", "WR34"},
                           {},
                           {{"20", "10"}, {"25", "15"}}},
                      // Equal modified angles; the series design for S = 0.2 has no solution.
                      Case{"NoSolution",
                           {"10", "10", "10", "10"},
                           {"3"},
                           {"--guide", "WR90"},
                           {"0.2"},
                           {{"20", "10"}, {"30", "15"}}}),
    [](const auto& info) { return info.param.name; });

// ---- The command as a whole: argv in, bytes and exit status out.

using testing::CommandRun;
using testing::run;

// The base command line of the tests below. It is complete by itself, so a test can add or replace
// one thing and know that the outcome comes from that.
const std::vector<std::string> kExample = with({"design"}, wr90_options());

// The example with `more`: an option of the example takes the new value.
std::vector<std::string> example(const std::vector<std::string>& more) {
  std::vector<std::string> args = kExample;
  for (std::size_t i = 0; i < more.size(); ++i) {
    // The search stops at the example's original length, so options added by this call are not
    // matched. That lets a repeated option through: of two --at, the second is appended instead of
    // overwriting the first. The end is worked out afresh on each pass because push_back may
    // invalidate iterators.
    const auto end = args.begin() + static_cast<std::ptrdiff_t>(kExample.size());
    const auto given = std::find(args.begin(), end, more[i]);
    // A replacement uses up two elements of `more`, the option and its value. The last element has
    // nothing after it, so it is appended even if it equals some text of the example: in {"--at",
    // "20"} the 20 stays the value of --at.
    if (given != end && i + 1 < more.size()) {
      *(given + 1) = more[++i];
    } else {
      args.push_back(more[i]);
    }
  }
  return args;
}

// A JSON value as the float it was written from.
float real(const Json& j) {
  // JSON numbers parse as doubles, so they are narrowed before comparison. The double 0.45 is not
  // equal to the float 0.45f, but becomes it once narrowed. A null fails the check and then makes
  // get throw, so fields that may be null are tested with is_null first.
  EXPECT_TRUE(j.is_number()) << j;
  return static_cast<float>(j.get<double>());
}

// Compares bit patterns, with no tolerance. It is a macro so that a failure reports the line of
// the check; its first argument is expanded twice, so it should have no side effects.
#define EXPECT_SAME_FLOAT(json, value) EXPECT_EQ(bits(real(json)), bits(value)) << (json)

// Repeats the command's computation by direct calls to the core and holds each field of the
// document against it. The S values include one from the series, which takes a different route to
// u, and two typed ones.
TEST(DesignCommand, JsonCarriesTheCoresFloats) {
  const CommandRun r = run(
      example({"--s", "0.45,0.2,0.05", "--at", "20,10", "--at", "34,12.5", "--format", "json"}));
  ASSERT_EQ(r.status, 0) << r.err;
  const Json doc = Json::parse(r.out);

  // The core, called directly as the dialogue calls it.
  DesignInputs in{10, 30, 20, 10, 2.286f, 1.016f};
  // The setup feeds both plane curves, and the loop below uses all three for each S. The
  // dereferences rely on these inputs being valid.
  const DesignSetup setup = *prepare_design(in);
  const SecondPlaneCurve second = *build_second_plane_curve(setup);
  const FirstPlaneCurve first = *build_first_plane_curve(setup);

  EXPECT_SAME_FLOAT(doc["inputs"]["taper_db"], in.et);
  EXPECT_SAME_FLOAT(doc["inputs"]["guide_width_cm"], in.a);
  EXPECT_SAME_FLOAT(doc["inputs"]["guide_height_cm"], in.b);
  EXPECT_EQ(doc["inputs"]["guide"], "WR90");
  EXPECT_SAME_FLOAT(doc["used"]["wavelength_cm"], setup.wl);
  EXPECT_SAME_FLOAT(doc["used"]["edge_amplitude"], setup.etamp);
  EXPECT_SAME_FLOAT(doc["used"]["h_angle_modified_deg"], to_degrees(setup.thdm()));
  EXPECT_SAME_FLOAT(doc["used"]["e_angle_modified_deg"], to_degrees(setup.tedm()));
  EXPECT_EQ(doc["used"]["first_plane"], "E");
  EXPECT_EQ(doc["used"]["series"], "typed");

  // 0.2 is a value of the first series, so its design is that series horn.
  const std::vector<float> s_values = {0.45f, 0.2f, 0.05f};
  // The same pairs as the two --at options, in the same order, since d["at"] is compared by index.
  const std::vector<std::pair<float, float>> pairs = {{20, 10}, {34, 12.5f}};
  ASSERT_EQ(doc["designs"].size(), s_values.size());
  for (std::size_t i = 0; i < s_values.size(); ++i) {
    const Json& d = doc["designs"][i];
    const float s = s_values[i];
    // The series value takes its u from first_series_u, where the 2 is its place in the series;
    // the others are read off the first-plane curve. Comparing floats with == works here because
    // both sides come from the same literal, 0.2f.
    const std::optional<float> u1 = s == 0.2f ? first_series_u(setup, 2) : first_plane_u(first, s);
    const std::optional<HornDesign> solved = design_horn(setup, second, *u1, s);
    ASSERT_TRUE(solved);
    const HornDesign& core = *solved;
    ASSERT_TRUE(d["solved"]);
    const HornRecord& h = core.horn;
    // E first: the first plane's values are the E plane's.
    EXPECT_SAME_FLOAT(d["s"], s);
    EXPECT_SAME_FLOAT(d["e"]["s"], h.s1);
    EXPECT_SAME_FLOAT(d["e"]["aperture_cm"], h.d1);
    EXPECT_SAME_FLOAT(d["e"]["flare_deg"], h.alpha1);
    EXPECT_SAME_FLOAT(d["e"]["slant_cm"], h.r1);
    EXPECT_SAME_FLOAT(d["h"]["s"], h.s2);
    EXPECT_SAME_FLOAT(d["h"]["aperture_cm"], h.d2);
    EXPECT_SAME_FLOAT(d["h"]["flare_deg"], h.alpha2);
    EXPECT_SAME_FLOAT(d["h"]["slant_cm"], h.r2);
    EXPECT_SAME_FLOAT(d["gain_dbi"], h.g);
    EXPECT_SAME_FLOAT(d["spillover_dbi"], core.spillover);
    // Axial length: both flares meet the guide at it.
    const float length = real(d["axial_length_cm"]);
    // The flare angles are in degrees and std::tan wants radians; 57.29578 is the number of
    // degrees in one radian.
    const double alpha_e = h.alpha1 / 57.29578;
    const double alpha_h = h.alpha2 / 57.29578;
    // Half the growth from guide to aperture, divided by the tangent of the flare angle. For S =
    // 0.2 the E plane has an aperture of 7.052 cm, a guide height of 1.016 cm and a flare of 19.32
    // degrees: 6.036 / (2 * 0.3506) is about 8.61 cm. The H plane must give the same length,
    // within a tolerance relative to it.
    EXPECT_NEAR(length, (h.d1 - in.b) / (2 * std::tan(alpha_e)), 1e-3 * length);
    EXPECT_NEAR(length, (h.d2 - in.a) / (2 * std::tan(alpha_h)), 2e-3 * length);

    // The analysis works on the horn as the horn list keeps it.
    HornRecord kept;
    // Writing the horn as text and reading it back can drop digits. The checks from here on
    // therefore take `kept`, while those above take the unrounded `h`; mixing the two could fail
    // in the last bits.
    ASSERT_TRUE(parse_horn_record_line(horn_record_line(h), &kept));
    const std::optional<PhaseCentre> pe = phase_centre(Plane::kE, kept.s1, kept.r1);
    const std::optional<PhaseCentre> ph = phase_centre(Plane::kH, kept.s2, kept.r2);
    // The E plane may have no phase centre, and then both of its fields must be null. For these S
    // values the H plane must have one, so a missing one stops the test before it is dereferenced.
    if (pe) {
      EXPECT_SAME_FLOAT(d["e"]["phase_centre_cm"], *pe->length);
      EXPECT_SAME_FLOAT(d["e"]["phase_centre_ratio"], *pe->ratio);
    } else {
      EXPECT_TRUE(d["e"]["phase_centre_cm"].is_null());
      EXPECT_TRUE(d["e"]["phase_centre_ratio"].is_null());
    }
    ASSERT_TRUE(ph);
    EXPECT_SAME_FLOAT(d["h"]["phase_centre_cm"], *ph->length);
    EXPECT_SAME_FLOAT(d["h"]["phase_centre_ratio"], *ph->ratio);
    ASSERT_EQ(d["at"].size(), pairs.size());
    for (std::size_t k = 0; k < pairs.size(); ++k) {
      const Json& at = d["at"][k];
      EXPECT_SAME_FLOAT(at["e_deg"], pairs[k].first);
      EXPECT_SAME_FLOAT(at["h_deg"], pairs[k].second);
      // Table 0 belongs to the first plane, here E, and table 1 to the second, which is why index
      // 0 goes with s1 and d1 and index 1 with s2 and d2.
      const AngleResult e =
          further_angle(*setup.plane_tables[0], kept.s1, kept.d1, setup.wl, kept.g, pairs[k].first);
      const AngleResult hr = further_angle(*setup.plane_tables[1], kept.s2, kept.d2, setup.wl,
                                           kept.g, pairs[k].second);
      // One set of checks serves both planes. u is expected whatever the angle; the edge taper and
      // spillover are present or null together, so a test of `er` covers both.
      for (const auto& [key, result] : {std::pair{"e", &e}, std::pair{"h", &hr}}) {
        EXPECT_SAME_FLOAT(at[key]["u"], result->u);
        if (result->er) {
          EXPECT_SAME_FLOAT(at[key]["edge_taper_db"], *result->er);
          EXPECT_SAME_FLOAT(at[key]["spillover_dbi"], *result->spillover);
        } else {
          EXPECT_TRUE(at[key]["edge_taper_db"].is_null());
          EXPECT_TRUE(at[key]["spillover_dbi"].is_null());
        }
      }
    }
  }

  // Every number is written as its float's shortest decimal.
  int numbers = 0;
  // Scans the raw text, because parsing would hide how a number was written. A value is whatever
  // follows a colon and a blank, as far as the characters can belong to a number; strings,
  // objects, true, false and null stop at once and give an empty text.
  for (std::size_t at = r.out.find(": "); at != std::string::npos; at = r.out.find(": ", at + 1)) {
    const std::size_t start = at + 2;
    const std::size_t end = r.out.find_first_not_of("0123456789.eE+-", start);
    std::string text = r.out.substr(start, end - start);
    if (text.empty()) continue;  // a string, an object or null
    ++numbers;
    // The JSON may write a whole number as 20.0 where shortest_text gives 20, so the ending is cut
    // before comparing.
    if (text.size() > 2 && text.substr(text.size() - 2) == ".0") text.resize(text.size() - 2);
    EXPECT_EQ(text, shortest_text(std::stof(text)));
  }
  // Guards the scan itself: were the layout to change so that the search matched nothing, the loop
  // would pass without checking a number.
  EXPECT_GT(numbers, 100);
}

// The example's series horn at S = 0.5: the E-plane level falls to about
// -31.4 dB at 33 degrees and has no value at 34, beyond the tables' last
// column.
TEST(DesignCommand, LevelsBeyondTheTablesAreWarnedAndMayHaveNoValue) {
  // Both angles lie beyond the tables, but only the second is too far out for a value, so the pair
  // shows the two outcomes side by side.
  const CommandRun r =
      run(example({"--s", "0.5", "--at", "33,10", "--at", "34,10", "--format", "json"}));
  ASSERT_EQ(r.status, 0);
  const Json doc = Json::parse(r.out);
  const Json& at = doc["designs"][0]["at"];
  EXPECT_NEAR(real(at[0]["e"]["edge_taper_db"]), -31.4, 0.05);
  EXPECT_TRUE(at[1]["e"]["edge_taper_db"].is_null());
  EXPECT_TRUE(at[1]["e"]["spillover_dbi"].is_null());
  // The loss is confined to one plane: the H angle of 10 degrees still has its level in the same
  // entry.
  EXPECT_FALSE(at[1]["h"]["edge_taper_db"].is_null());
  int beyond = 0;
  for (const Json& w : doc["warnings"]) {
    beyond += w.get<std::string>().find("beyond the tables") != std::string::npos;
  }
  // One warning for 33 degrees, where a level is still given, and one for 34, where it is not.
  EXPECT_EQ(beyond, 2);
  // The warnings go to standard error too, under the program's prefix. The text is matched up to
  // the value of u, which is left open.
  EXPECT_NE(r.err.find("zolv: warning: S = 0.5: at 34 deg in the E-plane, u = "),
            std::string::npos);
}

// Gives no --s, so the rows are the series. With these equal angles one of the designs has no
// solution, which shows how such a row is written.
TEST(DesignCommand, CsvLoadsWithOneRowPerDesign) {
  const CommandRun r = run({"design", "--taper", "10", "--h-angle", "10", "--e-angle", "10",
                            "--freq", "10", "--guide", "WR90", "--at", "20,10", "--format", "csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream in(r.out);
  std::vector<std::vector<std::string>> rows;
  // Splits at bare commas without regard to quotes, which is enough as long as no field holds a
  // comma. The push after the inner loop adds the last field, even an empty one, so a row keeps as
  // many fields as the header.
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos;
         start = comma + 1) {
      fields.push_back(line.substr(start, comma - start));
    }
    fields.push_back(line.substr(start));
    rows.push_back(fields);
  }
  // A header and the ten designs of the series.
  ASSERT_EQ(rows.size(), 11u);
  const std::vector<std::string>& header = rows[0];
  // Finds fields by name, so the test does not depend on the order of the columns. The check below
  // uses count because operator[] would quietly insert a missing name with index 0.
  std::map<std::string, std::size_t> column;
  for (std::size_t i = 0; i < header.size(); ++i) column[header[i]] = i;
  for (const char* key :
       {"s", "solved", "first_plane", "s_h", "aperture_h_cm", "flare_e_deg", "slant_e_cm",
        "phase_centre_e_cm", "gain_dbi", "spillover_dbi", "axial_length_cm", "at1_e_deg",
        "at1_edge_taper_h_db", "at1_spillover_e_dbi"}) {
    EXPECT_EQ(column.count(key), 1u) << key;
  }
  // The empty members are ones that resolved() does not read.
  const HornRun run_inputs =
      resolved(Case{"", {"10", "10", "10", "10"}, {}, {"--guide", "WR90"}, {}, {}});
  const DesignReport report = compute_designs(run_inputs, {}, {{20, 10}});
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const std::vector<std::string>& row = rows[i];
    // Row 0 is the header, so row i of the file is design i - 1.
    const DesignRow& expected = report.rows[i - 1];
    ASSERT_EQ(row.size(), header.size()) << "row " << i;
    EXPECT_EQ(std::stof(row[column["s"]]), expected.s);
    EXPECT_EQ(row[column["solved"]], expected.design ? "true" : "false");
    // A row without a design leaves its values empty, and std::stof throws on an empty string, so
    // the numeric checks are passed over.
    if (!expected.design) {
      EXPECT_EQ(row[column["gain_dbi"]], "");
      continue;
    }
    EXPECT_EQ(row[column["first_plane"]], "E");
    EXPECT_EQ(bits(std::stof(row[column["aperture_h_cm"]])), bits(expected.design->horn.d2));
    EXPECT_EQ(bits(std::stof(row[column["gain_dbi"]])), bits(expected.design->horn.g));
    // centre_first is the E plane's here because E is the first plane; the field must be empty
    // exactly when there is no phase centre.
    EXPECT_EQ(row[column["phase_centre_e_cm"]].empty(), !expected.centre_first);
    EXPECT_EQ(row[column["at1_e_deg"]], "20");
  }
  EXPECT_EQ(rows[2][column["solved"]], "false");  // S = 0.2 has no solution
}

// With no --format the command writes the table. With -o it goes to the file and standard output
// stays empty.
TEST(DesignCommand, TableAndFiles) {
  MemoryEnv env;
  const CommandRun table = run(example({"--at", "20,10", "-o", "horns.txt"}), &env);
  EXPECT_EQ(table.status, 0);
  EXPECT_EQ(table.out, "");
  const std::string& text = env.contents("horns.txt");
  EXPECT_NE(text.find("guide WR90 (2.286 x 1.016 cm)"), std::string::npos);
  EXPECT_NE(text.find("first plane E"), std::string::npos);
  EXPECT_NE(text.find("\nAt E 20 deg, H 10 deg\n"), std::string::npos);
  // S = 0.2 of the example: Se, B, AlphaE, Re, Lpe, then the H plane.
  EXPECT_NE(text.find("  0.2000   7.052       19.32  10.659   3.0428  0.1101  6.074"),
            std::string::npos)
      << text;

  // From here the file cannot be created. The status is 1, for a run that failed, as against 2 for
  // a wrong command line.
  env.FailCreation("horns.txt");
  const CommandRun failed = run(example({"-o", "horns.txt"}), &env);
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.err.find("zolv: cannot write horns.txt"), std::string::npos);
}

// The cut-offs follow from c = 29.979 cm GHz. For WR90, c / 2a = 29.979 / 4.572 = 6.557 GHz and
// TE20 starts at c / a = 13.114, so 6 and 14 GHz fall outside on either side. The dialogue's 15 /
// 2.286 = 6.562 leaves a narrow gap in which 6.559 lies. A height of 1.8 cm puts TE01 at 29.979 /
// 3.6 = 8.328 GHz.
TEST(DesignCommand, GuideWarnings) {
  struct {
    std::vector<std::string> args;
    const char* warning;  // nothing when empty
  } cases[] = {
      {{"--freq", "10", "--guide", "WR90"}, ""},
      {{"--freq", "6", "--guide", "WR90"}, "below the cut-off 6.557 GHz"},
      // Above c / 2a, below the dialogue's 15 / a: the dialogue would refuse it.
      {{"--freq", "6.559", "--guide-size", "2.286,1.016"}, "the cut-off is 6.562 GHz"},
      {{"--freq", "14", "--guide", "WR90"}, "above the cut-off 13.114 GHz of the TE20 mode"},
      {{"--freq", "10", "--guide-size", "2,1.8"}, "above the cut-off 8.328 GHz of the TE01 mode"},
  };
  for (const auto& c : cases) {
    // Frequency and guide are left out, for the cases to supply.
    std::vector<std::string> args = {"design",    "--taper", "10",       "--h-angle", "30",
                                     "--e-angle", "20",      "--format", "json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CommandRun r = run(args);
    // A warning does not make the run fail.
    EXPECT_EQ(r.status, 0);
    const Json warnings = Json::parse(r.out)["warnings"];
    // Looks at the first warning alone, so a warning about the guide has to come before others.
    // The words "cut-off" tell it from them.
    const bool guide_warning =
        !warnings.empty() && warnings[0].get<std::string>().find("cut-off") != std::string::npos;
    EXPECT_EQ(guide_warning, *c.warning != '\0') << args.back();
    if (*c.warning != '\0') {
      EXPECT_NE(warnings[0].get<std::string>().find(c.warning), std::string::npos) << warnings[0];
      EXPECT_NE(r.err.find(c.warning), std::string::npos);
    }
  }
}

// The lines are built with example(), which replaces the value of an option already there; added a
// second time, the option would fail as a repeat and not for its value. --guide-size is not in the
// example, so it lands beside --guide and brings out the conflict.
TEST(DesignCommand, BadCommandLinesAreUsageErrorsThatNameTheOption) {
  struct {
    std::vector<std::string> args;  // replacing or added to the example
    const char* named;              // what the message must contain
  } cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--taper", "abc"}, "--taper abc: not a number"},
      {{"--taper", "0"}, "--taper 0"},
      {{"--taper", "-3"}, "--taper -3"},
      {{"--h-angle", "90"}, "--h-angle 90"},
      {{"--e-angle", "0"}, "--e-angle 0"},
      {{"--e-angle", "1e3x"}, "--e-angle 1e3x: not a number"},
      {{"--freq", "0"}, "--freq 0"},
      {{"--guide", "WR91"}, "--guide WR91"},
      {{"--guide", "WR64"}, "--guide WR64"},
      {{"--guide-size", "2,1"}, "--guide and --guide-size"},
      {{"--s", "0"}, "--s 0"},
      {{"--s", "0.2,-0.1"}, "--s -0.1"},
      {{"--s", "x"}, "--s x: not a number"},
      {{"--at", "20"}, "--at 20"},
      {{"--at", "20,x"}, "--at 20,x"},
      {{"--at", "95,10"}, "--at 95,10"},
      {{"--format", "xml"}, "--format xml: give json, csv or table"},
  };
  for (const auto& c : cases) {
    MemoryEnv env;
    std::vector<std::string> args = example(c.args);
    args.push_back("-o");
    args.push_back("out.json");
    const CommandRun r = run(args, &env);
    EXPECT_EQ(r.status, 2) << c.named;
    // rfind from position 0 can match at the start alone, which makes this a test of the prefix.
    EXPECT_EQ(r.err.rfind("zolv: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    EXPECT_TRUE(env.file_paths().empty()) << c.named;
  }

  // Inputs left out, or guide sizes that are not a guide.
  struct {
    // Written out in full because example() can add or replace options but not remove them.
    std::vector<std::string> args;
    const char* named;
  } incomplete[] = {
      {{"design", "--h-angle", "30", "--e-angle", "20", "--freq", "10", "--guide", "WR90"},
       "missing --taper"},
      {{"design", "--taper", "10", "--h-angle", "30", "--e-angle", "20", "--guide", "WR90"},
       "missing --freq"},
      {{"design", "--taper", "10", "--h-angle", "30", "--e-angle", "20", "--freq", "10"},
       "missing --guide"},
      {{"design", "--taper", "10", "--h-angle", "30", "--e-angle", "20", "--freq", "10",
        "--guide-size", "1,2"},
       "--guide-size 1,2: the height is above the width"},
      {{"design", "--taper", "10", "--h-angle", "30", "--e-angle", "20", "--freq", "10",
        "--guide-size", "2.5,0"},
       "--guide-size 2.5,0"},
      {{"design", "--taper", "10", "--h-angle", "30", "--e-angle", "20", "--freq", "10",
        "--guide-size", "2.5"},
       "--guide-size 2.5"},
      {{"design", "--taper", "10", "--h-angle", "30", "--e-angle", "20", "--freq", "10",
        "--guide-size", "2.5,x"},
       "--guide-size 2.5,x: give the inner width and height"},
      {{"draw"}, "draw"},
  };
  for (const auto& c : incomplete) {
    const CommandRun r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.named;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    // These lines have no -o, so it is standard output that must stay empty.
    EXPECT_EQ(r.out, "");
  }
}

// ---- The command line as a whole, in the program's own words.

const std::vector<std::string> kHorn = wr90_options();

// Compares the whole of standard error, so a second message or a changed word fails. Errors in the
// form of the line, such as unknown, repeated or misplaced words, end with the hint about --help.
// Errors in a value, and a missing input, end after their own line.
TEST(CommandLine, BadCommandLinesInTheProgramsOwnWords) {
  const std::string hint = "\nRun zolv --help or zolv COMMAND --help.\n";
  // with() appends and does not replace, unlike example(), which is how a repeated --taper or --s
  // reaches the parser here.
  const std::vector<std::string> model = with(with({"model"}, kHorn), {"--s", "0.2"});
  const struct {
    std::vector<std::string> args;
    std::string err;  // all of standard error
  } cases[] = {
      {with(kExample, {"--tapper", "10"}),
       "zolv: unknown option --tapper (did you mean --taper?)" + hint},
      {with(kExample, {"-taper", "10"}),
       "zolv: unknown option -taper (did you mean --taper?)" + hint},
      {with(kExample, {"--bogus=1"}), "zolv: unknown option --bogus" + hint},
      {{"desing"}, "zolv: unknown command desing (did you mean design?)" + hint},
      {{"frobnicate", "--taper", "10"}, "zolv: unknown command frobnicate" + hint},
      {{"--tapper"}, "zolv: unknown option --tapper" + hint},
      {{"--version", "design"}, "zolv: unexpected argument design" + hint},
      {with(kExample, {"--taper", "3"}), "zolv: --taper given twice" + hint},
      {with(kExample, {"--s", "0.2", "-o", "a", "--s=0.3"}), "zolv: --s given twice" + hint},
      {with(model, {"--flange", "--flange"}), "zolv: --flange given twice" + hint},
      {{"design", "--taper"}, "zolv: --taper needs a value" + hint},
      {with(kExample, {"--s", "--at", "20,10"}), "zolv: --s needs a value" + hint},
      {with(kExample, {"--format="}), "zolv: --format needs a value" + hint},
      {with(kExample, {"-o"}), "zolv: -o needs a value" + hint},
      {with(model, {"--flange="}), "zolv: --flange needs a value" + hint},
      {with(kExample, {"extra", "-o", "out.json"}), "zolv: unexpected argument extra" + hint},
      {with(kExample, {"--"}), "zolv: unexpected argument --" + hint},
      {with(kExample, {"model", "--s", "0.5"}),
       "zolv: model after design: one command at a time" + hint},
      // Values: the option and the text as typed, and what is wanted.
      {{"design", "--taper", "10", "--h-angle", "30", "--e-angle", "20", "--freq", "10",
        "--guide-size", ",", "--format", "json"},
       "zolv: --guide-size ,: give the inner width and height, A,B in cm\n"},
      {with(kExample, {"--format", "xml"}), "zolv: --format xml: give json, csv or table\n"},
      {with(model, {"--format", "obj"}), "zolv: --format obj: give stl, scad or step\n"},
      {with(model, {"--flange=yes"}),
       "zolv: --flange yes: give a flange's name (zolv model --help lists them), plate or none\n"},
      {with(model, {"--flange", "UG-51/U"}),
       "zolv: --flange UG-51/U: a flange for WR112, not for guide WR90\n"},
      {{"design", "--taper", "0x10"}, "zolv: --taper 0x10: not a number\n"},
      {with(kExample, {"--s", "0.2,,0.3"}),
       "zolv: --s 0.2,,0.3: give S values separated by commas\n"},
      {with({"pattern"}, kHorn), "zolv: missing --s (or --gain instead of the taper)\n"},
  };
  for (const auto& c : cases) {
    MemoryEnv env;
    const CommandRun r = run(c.args, &env);
    // The line as typed, rebuilt to identify the case in a failure message.
    std::string line;
    for (const std::string& a : c.args) line += " " + a;
    EXPECT_EQ(r.status, 2) << line;
    EXPECT_EQ(r.err, c.err) << line;
    EXPECT_EQ(r.out, "") << line;
    EXPECT_TRUE(env.file_paths().empty()) << line;
  }
}

// Each command would write its file, were the line run command by command.
TEST(CommandLine, OneCommandALineAndNoFileFromALineThatFails) {
  std::vector<std::string> args = {"design", "--taper", "-1", "--h-angle", "30",  "--e-angle",
                                   "20",     "--freq",  "10", "--guide",   "WR90"};
  // The loop variable is a std::string, so the test against "m.stl" compares text and not
  // pointers. The two passes append a model command and a drawing command, each with its own
  // options and output file.
  for (const std::string file : {"m.stl", "d.svg"}) {
    args = with(with(args, {file == "m.stl" ? "model" : "drawing"}), kHorn);
    args = with(args, {"--s", "0.5", "-o", file});
  }
  MemoryEnv env;
  const CommandRun r = run(args, &env);
  EXPECT_EQ(r.status, 2);
  // One message, about the second command. The taper of -1 would be an error of its own, but the
  // form of the line is judged before its values, and nothing is said of the third command.
  EXPECT_EQ(r.err,
            "zolv: model after design: one command at a time\n"
            "Run zolv --help or zolv COMMAND --help.\n");
  EXPECT_TRUE(env.file_paths().empty());
}

// Help is what the line asks for, though the line be wrong otherwise.
TEST(CommandLine, HelpWinsOverTheErrorsOfTheLine) {
  // The first line has an unknown option before -h; in the second, --help stands where -o expects
  // its value. Both must print the same text as a plain request for help, with status 0.
  const CommandRun plain = run({"design", "--help"});
  for (const std::vector<std::string>& args :
       {with(kExample, {"--tapper", "-h"}), std::vector<std::string>{"design", "-o", "--help"}}) {
    const CommandRun r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, plain.out);
  }
}

// Help that was asked for goes to standard output with status 0, unlike the hint that follows an
// error.
TEST(DesignCommand, HelpNamesTheOptions) {
  const CommandRun r = run({"design", "--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* option : {"--taper", "--guide-size", "--s", "--at", "--format", "-o"}) {
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace zolv
