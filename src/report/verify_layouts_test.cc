/*
 * Pins the text, JSON and cut file a full-wave check is reported in, without running a simulation.
 * example_check designs one horn, hands check_horn two made-up curves as its simulated cuts and so
 * gets real figures to print. The layout tests put that check into a hand-filled VerifyResult,
 * then search the text for exact wording or parse the output back. As the curves are closed
 * formulas, the expected crossings and levels can be worked out by hand. The caveat test needs no
 * horn, and the cut file test adds phases and a 45 degree plane of its own.
 */
#include "report/verify_layouts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <utility>

#include "base/shortest_text.h"
#include "design/horn_design.h"
#include "report/design_notes.h"
#include "tables/waveguides.h"

namespace zolv {
namespace {

// `result` with the check `c` at F.
VerifyResult with_check(VerifyResult result, const HornCheck& c) {
  // `result` is a copy, so a test can go on changing its own setting and call this again for the
  // next case.
  result.check = c;
  return result;
}

HornCheck example_check(double (*h)(double), double (*e)(double)) {
  const DesignSetup setup = *prepare_design({10, 30, 20, 10, 2.286f, 1.016f});
  const std::optional<SecondPlaneCurve> curve = build_second_plane_curve(setup);
  const std::optional<HornDesign> d =
      design_horn(setup, *curve, *first_series_u(setup, 2), first_series_s(2));
  EXPECT_TRUE(d);
  SimulatedHorn sim;
  // 181 samples from 0 to 90 degrees, sample k at 0.5 * k. The JSON test finds rows by that rule
  // and the cut file test expects 181 rows, so a change of step or range must be carried into
  // both.
  for (int k = 0; k <= 180; ++k) {
    sim.theta_deg.push_back(0.5 * k);
    sim.h_db.push_back(h(0.5 * k));
    sim.e_db.push_back(e(0.5 * k));
  }
  return check_horn(setup, d->horn, sim);
}

// Boresight is 0 dB and -10 dB falls at exactly 30 degrees; by 90 degrees the level is down to -90
// dB.
double parabola(double deg) { return -10 * (deg / 30) * (deg / 30); }

// Down to -9.5 dB at 20 degrees, along it to 34, then down: the shape of the
// simulated E plane of the example horn.
double shoulder(double deg) {
  // A straight line, so -9 dB, which is 1 dB short of the taper, is reached at 20 * 9 / 9.5 =
  // 18.95 degrees.
  if (deg <= 20) return -9.5 * deg / 20;
  if (deg <= 34) return -9.5;
  // Half a dB a degree from the end of the shoulder: -10 dB comes at 35 degrees.
  return -9.5 - (deg - 34) / 2;
}

// Only the E plane gets the shoulder here. It is within 1 dB of the taper over some 16 degrees
// before it crosses, while the parabola goes from -9 dB at 28.5 degrees to -10 dB at 30, too short
// a run to be worth a line.
TEST(VerifyLayouts, NamesAPlaneThatRunsAlongTheTaperBeforeItCrossesIt) {
  const HornCheck c = example_check(parabola, shoulder);
  EXPECT_NEAR(c.h.simulated_taper_deg, 30, 0.05);
  EXPECT_NEAR(c.e.simulated_near_taper_deg, 18.95, 0.01);
  // The crossing is on a sample and the curve is straight on either side of it, which is why the
  // tolerance can be this tight.
  EXPECT_NEAR(c.e.simulated_taper_deg, 35, 1e-9);
  VerifyResult setting;
  setting.chosen.run.in.f = 10;
  const std::string table = check_table(with_check(setting, c));
  EXPECT_NE(table.find("\nE plane: the simulated pattern stays within 1 dB of -10 dB from 18.9 "
                       "to 35.0 deg; tenths of a dB move its crossing by degrees.\n"),
            std::string::npos)
      << table;
  EXPECT_EQ(table.find("H plane: the simulated"), std::string::npos) << table;
  // With the parabola in both planes the remark must be gone altogether, so it depends on the
  // curve and not on the plane.
  EXPECT_EQ(
      check_table(with_check(setting, example_check(parabola, parabola))).find("stays within"),
      std::string::npos);
}

TEST(VerifyLayouts, CaveatWarnsOfAnEarlyEndAndOfALongHorn) {
  VerifyResult setting;
  setting.model.cells_per_wavelength = 30;
  // The quiet case: a short horn at lambda/30, with the end energy left at its default. Each
  // warning is then brought on by changing one figure, so a failure points at its own condition.
  setting.length_wavelengths = 7;
  EXPECT_EQ(check_caveat(setting).find("end criterion"), std::string::npos);
  EXPECT_EQ(check_caveat(setting).find("wavelengths long"), std::string::npos);
  setting.end_energy_db = -30;
  EXPECT_NE(check_caveat(setting).find("An end criterion above -40 dB"), std::string::npos);
  // Given with two decimals to show that the text rounds to one: 12.84 reads as 12.8.
  setting.length_wavelengths = 12.84;
  EXPECT_NE(check_caveat(setting).find("This horn is 12.8 wavelengths long: "), std::string::npos)
      << check_caveat(setting);
  // The figures it quotes are the step to lambda/40: a run there is past them.
  setting.model.cells_per_wavelength = 40;
  EXPECT_EQ(check_caveat(setting).find("wavelengths long"), std::string::npos);
}

// With the mesh's spread, the table gives each figure's range over the runs
// (none where one run never crosses the taper), the JSON each run, ascending.
TEST(VerifyLayouts, MeshSpreadGivesTheRangesAndEachRun) {
  const HornCheck c = example_check(parabola, shoulder);
  VerifyResult setting;
  setting.chosen.run.in.f = 10;
  setting.model.cells_per_wavelength = 30;
  // The lowest level is in the middle run, so a range taken from the first and last run would come
  // out wrong; the table must say -9.04 to -8.60.
  const double e[] = {-8.60, -9.04, -9.02};
  // NAN stands for a run whose E plane never reaches the taper. One such run turns the whole E
  // entry of that row into a dash, and in the JSON that run's angle is null.
  const double e_taper[] = {37.16, 29.9, NAN};
  for (int k = 0; k < 3; ++k) {
    MeshFigures f;
    // Gives lambda/28, lambda/30 and lambda/32, the middle one being the mesh set on the model
    // above.
    f.cells_per_wavelength = 28 + 2 * k;
    f.cells = 1e6 * (k + 1);
    // The table's heading adds these up: 3 runs of 30 s make its 90 s.
    f.seconds = 30;
    f.h_level_db = -10.1 + 0.01 * k;
    f.e_level_db = e[k];
    f.h_taper_deg = 29.8 + 0.1 * k;
    f.e_taper_deg = e_taper[k];
    f.directivity_dbi = 16.05 + 0.07 * k;
    f.s11_db = -21.7 + k;
    setting.mesh_runs.push_back(f);
  }
  const std::string table = check_table(with_check(setting, c));
  EXPECT_NE(table.find("The same horn on lambda/28, lambda/30 and lambda/32 (90 s in all):\n"
                       "                                             H plane           E plane\n"
                       "Level at the design angle (dB)      -10.10 to -10.08    -9.04 to -8.60\n"
                       "Angle of -10 dB (deg)                   29.8 to 30.0                 -\n"
                       "Directivity 16.05 to 16.19 dBi, S11 -21.7 to -19.7 dB\n"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("The ranges over lambda/28, lambda/30 and lambda/32 are this horn's own "
                       "spread with the mesh."),
            std::string::npos);
  const nlohmann::json j = nlohmann::json::parse(check_json(with_check(setting, c)));
  ASSERT_EQ(j["mesh_spread"].size(), 3u);
  EXPECT_EQ(j["mesh_spread"][0]["cells_per_wavelength"], 28);
  EXPECT_EQ(j["mesh_spread"][0]["e_level_db"], -8.6);
  EXPECT_TRUE(j["mesh_spread"][2]["e_taper_angle_deg"].is_null());
  // Without mesh runs the key must be absent from the JSON, not an empty array, and the table must
  // drop the block.
  setting.mesh_runs.clear();
  EXPECT_FALSE(nlohmann::json::parse(check_json(with_check(setting, c))).contains("mesh_spread"));
  EXPECT_EQ(check_table(with_check(setting, c)).find("The same horn on"), std::string::npos);
}

// A verdict line a plane below the table, and each plane's code in the JSON.
TEST(VerifyLayouts, VerdictLinePerPlaneAndItsCodeInTheJson) {
  // Both planes take the parabola on purpose: the remark on a shoulder also starts a line with "E
  // plane: " and would be found in place of the verdict.
  const HornCheck c = example_check(parabola, parabola);
  VerifyResult setting;
  setting.chosen.run.in.f = 10;
  const struct {
    CheckVerdict verdict;
    const char* h_code;
    const char* e_code;
  } cases[] = {
      {{{Plane::kH, VerdictCode::kDiffers, 58.1, -0.95, 0.16},
        {Plane::kE, VerdictCode::kAgrees, 40, 0.12, 0.51}},
       "differs",
       "agrees"},
      {{{Plane::kH, VerdictCode::kNone, 30, -0.3, NAN},
        {Plane::kE, VerdictCode::kNone, 20, NAN, 0.51}},
       "none",
       "none"},
  };
  for (const auto& k : cases) {
    setting.verdict = k.verdict;
    const std::string table = check_table(with_check(setting, c));
    // The leading newline ties the match to the start of a line, so the words inside a sentence do
    // not count.
    const size_t h = table.find("\nH plane: "), e = table.find("\nE plane: ");
    ASSERT_NE(h, std::string::npos) << table;
    ASSERT_NE(e, std::string::npos) << table;
    // A second match would mean that the plane was given two verdict lines.
    EXPECT_EQ(table.find("\nH plane: ", h + 1), std::string::npos) << table;
    EXPECT_LT(table.find("Phase centre"), h);
    EXPECT_LT(e, table.find("Directivity"));
    const nlohmann::json j = nlohmann::json::parse(check_json(with_check(setting, c)));
    EXPECT_EQ(j["verdict"]["h_plane"]["code"], k.h_code);
    EXPECT_EQ(j["verdict"]["e_plane"]["code"], k.e_code);
    EXPECT_DOUBLE_EQ(j["verdict"]["h_plane"]["design_angle_deg"].get<double>(),
                     k.verdict.h.angle_deg);
  }
  // The figures the line is judged by are in it.
  setting.verdict = cases[0].verdict;
  const std::string table = check_table(with_check(setting, c));
  // Cut to 120 characters so that the figures are looked for near the verdict and not in the whole
  // table.
  const std::string h_line = table.substr(table.find("\nH plane: "), 120);
  for (const char* figure : {"0.95 dB", "58.1 deg", "(0.16 dB)"}) {
    EXPECT_NE(h_line.find(figure), std::string::npos) << figure << "\n" << h_line;
  }
}

// The JSON keeps every key the sweep's collect step reads, and carries the
// horn's sizes and flags as the design's JSON names them, and the prediction
// beside each simulated cut row.
TEST(VerifyLayouts, JsonCarriesTheHornTheFlagsAndThePredictionBesideTheCuts) {
  const HornCheck c = example_check(parabola, parabola);
  VerifyResult setting;
  // The horn's expected sizes below are computed by plane_values from this same setup, so it has
  // to be filled in before the JSON is made.
  setting.chosen.run.setup = *prepare_design({10, 30, 20, 10, 2.286f, 1.016f});
  setting.chosen.run.guide_label = "WR90";
  setting.chosen.run.in.a = 2.286f;
  setting.chosen.run.in.b = 1.016f;
  setting.chosen.flags.low_gain = true;
  setting.chosen.flags.taper_miss_db = 0.25f;
  const nlohmann::json j = nlohmann::json::parse(check_json(with_check(setting, c)));
  for (const char* key :
       {"inputs", "s", "first_plane", "model", "h_plane", "e_plane", "directivity_dbi",
        "predicted_gain_db", "s11_db", "s11_worst_db", "s11_worst_ghz", "simulated_cuts", "note"}) {
    EXPECT_TRUE(j.contains(key)) << key;
  }
  EXPECT_TRUE(j["model"].contains("total_seconds"));
  // The tables' level is a float: its own shortest text, not its widened
  // double's 17 digits.
  EXPECT_EQ(j["h_plane"]["predicted_level_db"].get<double>(),
            shortest_double(c.h.predicted_at_design));

  const nlohmann::json& horn = j["horn"];
  EXPECT_EQ(horn["guide"], "WR90");
  EXPECT_FLOAT_EQ(horn["guide_width_cm"].get<float>(), 2.286f);
  for (const char* plane : {"h", "e"}) {
    const Plane p = plane[0] == 'h' ? Plane::kH : Plane::kE;
    const PlaneValues v = plane_values(setting.chosen.run.setup, c.horn, p);
    EXPECT_FLOAT_EQ(horn[plane]["aperture_cm"].get<float>(), v.side) << plane;
    EXPECT_FLOAT_EQ(horn[plane]["flare_deg"].get<float>(), v.alpha) << plane;
    EXPECT_FLOAT_EQ(horn[plane]["slant_cm"].get<float>(), v.slant) << plane;
    EXPECT_FLOAT_EQ(horn[plane]["s"].get<float>(), v.s) << plane;
  }
  EXPECT_FLOAT_EQ(horn["axial_length_cm"].get<float>(), static_cast<float>(c.aperture_z_cm));
  // Guards the next comparison: with no codes at all it would not show that a set flag reaches the
  // document.
  ASSERT_FALSE(flag_codes(setting.chosen.flags).empty());
  EXPECT_EQ(j["flags"], nlohmann::json(flag_codes(setting.chosen.flags)));
  EXPECT_FLOAT_EQ(j["taper_miss_db"].get<float>(), 0.25f);

  const nlohmann::json& cuts = j["simulated_cuts"];
  EXPECT_EQ(cuts["columns"],
            nlohmann::json::array({"deg", "h_db", "e_db", "predicted_h_db", "predicted_e_db"}));
  ASSERT_EQ(cuts["rows"].size(), c.simulated.theta_deg.size());
  // Both on 0.5 degree steps: each row's prediction is the pattern's own point.
  for (const auto& [pattern, column] :
       {std::pair{&c.predicted.h, 3}, std::pair{&c.predicted.e, 4}}) {
    // Counts the points that had a level, so that a pattern of nulls, or one cut short at once,
    // cannot pass unnoticed.
    int compared = 0;
    for (const PatternPoint& q : pattern->points) {
      // Rounded rather than truncated: a quotient a hair under a whole number would otherwise pick
      // the row before.
      const auto k = static_cast<size_t>(std::lround(q.degrees / 0.5));
      // The simulated rows end at 90 degrees, index 180; predicted points beyond that have no row
      // to be compared with.
      if (k >= cuts["rows"].size()) break;
      const nlohmann::json& row = cuts["rows"][k];
      EXPECT_DOUBLE_EQ(row[0].get<double>(), q.degrees);
      if (q.level) {
        EXPECT_NEAR(row[column].get<double>(), *q.level, 1e-6) << q.degrees;
        ++compared;
      } else {
        EXPECT_TRUE(row[column].is_null()) << q.degrees;
      }
    }
    EXPECT_GT(compared, 20) << column;
  }
}

// The simulated cuts as a cut file: a point source at the aperture centre
// (phase k z cos(theta) about the model's origin) reads back flat, its
// amplitude the level relative to boresight; on the 45 degree plane, between
// the principal ones, its cross-polar part too, a tenth of the co-polar one
// and a turn of 0.3 radian ahead.
TEST(VerifyLayouts, CutFileReferredToTheApertureCentre) {
  HornCheck c = example_check(parabola, parabola);
  VerifyResult setting;
  setting.model.freq_hz = 10e9;
  setting.chosen.run.in.f = 10;
  // In radians per centimetre, to match aperture_z_cm: at 10 GHz the wavelength is 2.998 cm and k
  // about 2.096.
  const double k = 2 * std::numbers::pi / (kLightMetresPerSecond / 10e9 * 100);
  // A tenth in amplitude puts the cross-polar part 20 dB below the co-polar one.
  const std::complex<double> cross_share = std::polar(0.1, 0.3);
  for (double deg : c.simulated.theta_deg) {
    const double phase = k * c.aperture_z_cm * std::cos(deg * std::numbers::pi / 180);
    c.simulated.h_phase.push_back(phase);
    c.simulated.e_phase.push_back(phase);
    // The phase here is less by the constant k * z than in the principal planes. Moving the
    // reference takes out only what varies with angle, so this plane reads back flat too, but at
    // another phase.
    const std::complex<double> co =
        std::polar(std::pow(10.0, parabola(deg) / 20), phase - k * c.aperture_z_cm);
    c.simulated.diagonal_co.push_back(co);
    c.simulated.diagonal_cross.push_back(cross_share * co);
  }
  // Copied after the loop, since phases pushed into `c` later would not reach the result;
  // aperture_cuts likewise needs them complete.
  setting.check = c;
  setting.aperture_z_cm = c.aperture_z_cm;
  setting.cuts = aperture_cuts(c.simulated, setting.aperture_z_cm, setting.model.freq_hz);
  std::istringstream in(check_cut_file(setting));
  std::string line;
  // The file holds the planes in this order: H at 0, the diagonal at 45 and E at 90, each with a
  // title line, a line of seven numbers and then its rows.
  for (const double plane_phi : {0, 45, 90}) {
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_NE(line.find("phase referred to the aperture centre"), std::string::npos) << line;
    double start = 0, step = 0, phi = 0;
    int count = 0, icomp = 0, icut = 0, ncomp = 0;
    in >> start >> step >> count >> phi >> icomp >> icut >> ncomp;
    EXPECT_EQ(phi, plane_phi);
    ASSERT_EQ(count, 181);
    double first_phase = 0;
    for (int i = 0; i < count; ++i) {
      double re = 0, im = 0, xre = 0, xim = 0;
      in >> re >> im >> xre >> xim;
      const double deg = start + i * step;
      EXPECT_NEAR(20 * std::log10(std::hypot(re, im)), parabola(deg), 1e-4) << deg;
      if (i == 0) first_phase = std::atan2(im, re);
      // Compared with the plane's first row and not with zero, as only flatness is promised.
      EXPECT_NEAR(std::atan2(im, re), first_phase, 1e-5) << deg;
      const std::complex<double> cross(xre, xim), co(re, im);
      const std::complex<double> want = plane_phi == 45 ? cross_share * co : 0.0;
      // The tolerance scales with the co-polar amplitude, which at 90 degrees is only 3.2e-5; a
      // fixed one would let large relative errors through there.
      EXPECT_NEAR(std::abs(cross - want), 0, 1e-6 * std::abs(co)) << plane_phi << " " << deg;
    }
    // Takes the newline that >> leaves after the last number, or the next getline would read an
    // empty title.
    std::getline(in, line);
  }
}

}  // namespace
}  // namespace zolv
