/*
 * Runs resolve_horn on one baseline set of options, changed a little per test, and checks the run,
 * its warnings, its refusals and the designs drawn from it. Designs are compared with direct calls
 * to design_horn on the same setup and curve, which shows which road design_for_s took. Messages
 * are matched by fragments in the table-driven tests, so wording outside the fragment may change
 * freely.
 */
#include "design/horn_run.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

// A complete, valid set of inputs that resolves without a warning; each test alters only what it
// is about.
HornOptions example() {
  HornOptions o;
  // The messages name the inputs as the caller does; these are the options'.
  o.names = {"--taper",      "--h-angle",      "--e-angle",
             "--freq",       "--gain",         "--guide",
             "--guide-size", "--guide-length", "--guide NAME or --guide-size A,B"};
  o.taper = 10;
  o.h_angle = 30;
  o.e_angle = 20;
  o.freq = 10;
  o.guide = "WR90";
  return o;
}

TEST(HornOptions, ResolvesAsTheDialogueStoresTheAnswers) {
  HornRun run;
  ASSERT_TRUE(resolve_horn(example(), &run).ok());
  EXPECT_EQ(run.guide_label, "WR90");
  EXPECT_EQ(run.setup.first, Plane::kE);
  EXPECT_FLOAT_EQ(run.cutoff_ghz, 6.5571404f);
  EXPECT_TRUE(run.warnings.empty());
  // The name has to be cleared, since a name and typed sizes together are refused.
  HornOptions typed = example();
  typed.guide.clear();
  typed.guide_size = {2.5, 2.5};  // a square guide is accepted
  // The same run is filled again: success replaces the whole object, so nothing of the WR90 run
  // remains in it.
  ASSERT_TRUE(resolve_horn(typed, &run).ok());
  EXPECT_EQ(run.guide_label, "typed 2.5 x 2.5 cm");
  EXPECT_EQ(run.in.a, 2.5f);
}

// The one rule of every command: the series horn at the series values, the
// dialogue's further S everywhere else.
TEST(HornOptions, DesignForSIsTheSeriesDesignOnlyAtTheSeriesValues) {
  HornRun run;
  ASSERT_TRUE(resolve_horn(example(), &run).ok());
  const SecondPlaneCurve& curve = *run.second_curve;
  for (int i = 1; i <= kFirstSeriesPoints; ++i) {
    const float s = first_series_s(i);
    const std::optional<HornDesign> series =
        design_horn(run.setup, curve, *first_series_u(run.setup, i), s);
    ASSERT_TRUE(series) << s;
    // Exact equality is meant: both sides pass the same floats through the same function, so any
    // difference means that another aperture was used.
    EXPECT_EQ(design_for_s(run, s)->horn.r1, series->horn.r1) << s;
  }
  // One value between two series points, one below and one above the range of the curve, where it
  // is extrapolated, and one a hair off 0.5 to show that near matches don't count as series
  // values.
  for (float s : {0.45f, 0.05f, 0.50001f, 1.2f}) {
    const std::optional<HornDesign> further =
        design_horn(run.setup, curve, *first_plane_u(*run.first_curve, s), s);
    ASSERT_TRUE(further) << s;
    EXPECT_EQ(design_for_s(run, s)->horn.r1, further->horn.r1) << s;
  }
  // The two roads differ at S = 0.5 (Re 41.832 against 41.770 cm), so the
  // choice shows.
  const float further_r =
      design_horn(run.setup, curve, *first_plane_u(*run.first_curve, 0.5f), 0.5f)->horn.r1;
  EXPECT_NEAR(design_for_s(run, 0.5f)->horn.r1, 41.832f, 5e-4f);
  EXPECT_NEAR(further_r, 41.770f, 5e-4f);
}

TEST(HornOptions, AnSWithoutHornIsSaidOnce) {
  HornRun run;
  ASSERT_TRUE(resolve_horn(example(), &run).ok());
  HornDesign d;
  EXPECT_TRUE(design_of_s(run, 0.2f, &d).ok());
  EXPECT_EQ(d.horn.r1, design_for_s(run, 0.2f)->horn.r1);
  // A valid run can still have no horn for an S this large, and the message must quote it as plain
  // 1000.
  const Status none = design_of_s(run, 1000, &d);
  ASSERT_FALSE(none.ok());
  EXPECT_EQ(none.message(), "no horn can be designed for S = 1000");
}

// 6.559 GHz lies between WR90's exact cut-off (6.557 GHz) and the dialogue's
// 15 / a (6.562 GHz): the commands design it, but say so.
TEST(HornOptions, WarnsWhereTheDialoguesCutOffDiffers) {
  // The typed sizes are those of WR90, so the typed and the named guide must give the same
  // warning. 6.562 lies just above 30 / (2 x 2.286) = 6.5617 and must stay silent.
  struct {
    const char* freq;
    bool typed;
    const char* warning;
  } cases[] = {
      {"6.559", true, "only just above the cut-off 6.557 GHz"},
      {"6.559", false, "only just above the cut-off 6.557 GHz"},
      {"6.556", true, "below the cut-off 6.557 GHz"},
      {"6.562", true, ""},
      {"10", true, ""},
  };
  for (const auto& c : cases) {
    HornOptions o = example();
    // Read as a float and widened, the way HornOptions expects its numbers; the typed sizes below
    // are float literals for the same reason.
    o.freq = std::stof(c.freq);
    if (c.typed) {
      o.guide.clear();
      o.guide_size = {2.286f, 1.016f};
    }
    HornRun run;
    ASSERT_TRUE(resolve_horn(o, &run).ok());
    // An empty text stands for no warning at all. It needs its own branch, because a search for an
    // empty string succeeds in any message.
    if (*c.warning == '\0') {
      EXPECT_TRUE(run.warnings.empty()) << c.freq;
      continue;
    }
    ASSERT_EQ(run.warnings.size(), 1u) << c.freq;
    EXPECT_NE(run.warnings[0].find(c.warning), std::string::npos) << run.warnings[0];
  }
}

// Inputs the program cannot compute with, each refused with its unit.
TEST(HornOptions, BoundsSayTheUnit) {
  // Each change is a lambda without captures, which converts to the plain function pointer, and
  // breaks the baseline in one respect so that no earlier check can answer first.
  struct Case {
    const char* name;
    void (*change)(HornOptions&);
    const char* says;
  } cases[] = {
      {"hertz", [](HornOptions& o) { o.freq = 10e9; },
       "--freq 1e+10: the frequency is in GHz, from 0.1 to 1000 GHz (1e+10 Hz is --freq 10)"},
      {"megahertz", [](HornOptions& o) { o.freq = 2167; }, "(2167 MHz is --freq 2.167)"},
      {"too low", [](HornOptions& o) { o.freq = 0.09; }, "--freq 0.09: the frequency is in GHz"},
      {"taper", [](HornOptions& o) { o.taper = 80.5; }, "--taper 80.5: the edge taper must be"},
      {"guide",
       [](HornOptions& o) {
         o.guide.clear(), o.guide_size = {1001, 1};
       },
       "--guide-size 1001,1: the sizes must be from 0.001 to 1000 cm"},
      {"widened", [](HornOptions& o) { o.taper = 0.5, o.h_angle = 64; },
       "--taper 0.5 with --h-angle 64: the angle widened for the obliquity factor is 165.99 deg"},
  };
  for (const Case& c : cases) {
    HornOptions o = example();
    c.change(o);
    HornRun run;
    const Status st = resolve_horn(o, &run);
    EXPECT_FALSE(st.ok()) << c.name;
    EXPECT_NE(st.message().find(c.says), std::string::npos) << c.name << ": " << st.message();
  }
  // The bounds themselves are inputs.
  for (double f : {kMinFreqGhz, kMaxFreqGhz}) {
    HornOptions o = example();
    o.freq = f;
    HornRun run;
    // At both ends the guide earns a warning, far below cut-off at 0.1 GHz and overmoded at 1000
    // GHz, but a warning does not make the Status fail.
    EXPECT_TRUE(resolve_horn(o, &run).ok()) << f;
  }
}

}  // namespace
}  // namespace zolv
