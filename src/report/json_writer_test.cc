/*
 * Sends one horn through the design, pattern and check layouts and compares the documents as text.
 * The tests guard two things the layouts share: the spelling of the inputs and the way floats are
 * written.
 */
#include "report/json_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/design_result.h"
#include "base/shortest_text.h"
#include "design/horn_line.h"
#include "report/design_layouts.h"
#include "report/pattern_layouts.h"
#include "report/verify_layouts.h"
#include "wr90_run.h"

namespace zolv {
namespace {

HornRun example_run() { return wr90_run(); }

// The S = 0.2 horn of the example, its pattern and a made-up full-wave run.
struct Documents {
  std::string design, pattern, check;
  float listed_gain = 0;  // as the horn list keeps it, which the check compares
};

Documents documents() {
  const HornRun run = example_run();
  // Read without a test: the example run must have a design at S = 0.2, or the tests have nothing
  // to work on.
  const HornDesign d = *design_for_s(run, 0.2f);
  Documents docs;
  docs.listed_gain = stored_horn(d.horn).g;
  docs.design = design_json(compute_designs(run, {0.2f}, {}));
  PatternReport p;
  p.chosen.run = run;
  p.chosen.s = 0.2f;
  p.step = 1;
  p.horn = stored_horn(d.horn);
  p.pattern = radiation_pattern(run.setup, p.horn, p.step);
  docs.pattern = pattern_json(p);
  SimulatedHorn sim;
  // 181 points from 0 to 90 deg in half-degree steps, falling evenly: at k = 60, 30 deg, the H cut
  // is at -10 dB; at k = 40, 20 deg, the E cut is at -8 dB.
  for (int k = 0; k <= 180; ++k) {
    sim.theta_deg.push_back(0.5 * k);
    sim.h_db.push_back(-k / 6.0);
    sim.e_db.push_back(-k / 5.0);
  }
  VerifyResult setting;
  setting.chosen.run = run;
  setting.chosen.s = 0.2f;
  setting.check = check_horn(run.setup, d.horn, sim);
  docs.check = check_json(setting);
  return docs;
}

TEST(JsonWriter, TheThreeLayoutsSpellTheInputsAlike) {
  const Documents docs = documents();
  const Json expected = inputs_json(example_run());
  // Compares the dumped text, which fixes the order of the keys and the form of the numbers as
  // well as the values.
  EXPECT_EQ(expected.dump(),
            R"({"taper_db":10.0,"h_angle_deg":30.0,"e_angle_deg":20.0,"freq_ghz":10.0,)"
            R"("guide":"WR90","guide_width_cm":2.286,"guide_height_cm":1.016})");
  for (const std::string* doc : {&docs.design, &docs.pattern, &docs.check}) {
    EXPECT_EQ(Json::parse(*doc)["inputs"], expected) << doc->substr(0, 400);
  }
}

// verify wrote the predicted gain as its float widened to a double,
// 16.149999618530273; every layout writes the float's own shortest text.
TEST(JsonWriter, FloatsAreWrittenAsTheirShortestText) {
  const Documents docs = documents();
  EXPECT_EQ(shortest_text(docs.listed_gain), "16.15");
  // The comma and newline end the number, so further digits after 16.15 would fail the search.
  EXPECT_NE(docs.check.find("\"predicted_gain_db\": 16.15,\n"), std::string::npos)
      << docs.check.substr(0, 2000);
  EXPECT_NE(docs.check.find("\"s\": 0.2,\n"), std::string::npos);
  // 12 is the length of the searched key with its quotes, colon and space, so this is where the
  // number starts; it runs to the next comma.
  const std::size_t at = docs.design.find("\"gain_dbi\": ") + 12;
  const std::string design_gain = docs.design.substr(at, docs.design.find(',', at) - at);
  // Reading the text back as a float and writing it again must change nothing; surplus digits
  // would be dropped and show.
  EXPECT_EQ(design_gain, shortest_text(std::stof(design_gain)));
  for (const std::string* doc : {&docs.design, &docs.pattern, &docs.check}) {
    // Long runs of nines or zeros betray a float widened to a double: 0.2f would read
    // 0.20000000298023224.
    EXPECT_EQ(doc->find("99999"), std::string::npos) << doc->substr(doc->find("99999") - 60, 120);
    EXPECT_EQ(doc->find("00000"), std::string::npos) << doc->substr(doc->find("00000") - 60, 120);
  }
}

}  // namespace
}  // namespace zolv
