#include "design/horn_run.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

HornOptions example() {
  HornOptions o;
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
  HornOptions typed = example();
  typed.guide.clear();
  typed.guide_size = {2.5, 2.5};  // a square guide is accepted
  ASSERT_TRUE(resolve_horn(typed, &run).ok());
  EXPECT_EQ(run.guide_label, "typed 2.5 x 2.5 cm");
  EXPECT_EQ(run.in.a, 2.5f);
}

TEST(HornOptions, DesignForSIsTheSeriesDesignOnlyAtTheSeriesValues) {
  HornRun run;
  ASSERT_TRUE(resolve_horn(example(), &run).ok());
  const std::optional<HornDesign> series = design_at(run, first_series_u(run.setup, 5), 0.5f);
  const std::optional<HornDesign> typed = design_at(run, further_s_u(run, 0.5f), 0.5f);
  ASSERT_TRUE(series && typed);
  // The two roads differ at S = 0.5, so the choice shows.
  ASSERT_NE(series->horn.d1, typed->horn.d1);
  EXPECT_EQ(design_for_s(run, 0.5f)->horn.d1, series->horn.d1);
  EXPECT_EQ(design_for_s(run, 0.45f)->horn.d1,
            design_at(run, further_s_u(run, 0.45f), 0.45f)->horn.d1);
}

// Inputs the program cannot compute with, each refused with its unit.
TEST(HornOptions, BoundsSayTheUnit) {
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
    EXPECT_TRUE(resolve_horn(o, &run).ok()) << f;
  }
}

}  // namespace
}  // namespace zolv
