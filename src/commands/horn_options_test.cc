#include "commands/horn_options.h"

#include <gtest/gtest.h>

#include "commands/guide_table.h"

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

TEST(GuideTable, NamesWithOrWithoutTheDash) {
  for (const char* name : {"WR90", "WR-90", "wr90", "Wr-90"}) {
    const std::optional<NamedGuide> g = find_guide(name);
    ASSERT_TRUE(g) << name;
    EXPECT_EQ(g->name, "WR90");
    EXPECT_EQ(g->a, 2.286f);
    EXPECT_EQ(g->b, 1.016f);
  }
  // The dialogue's "WR64" entry is WR-34; WR64 itself is no EIA size.
  EXPECT_EQ(find_guide("WR34")->a, 0.8636f);
  EXPECT_EQ(find_guide("WR34")->b, 0.4318f);
  for (const char* name : {"WR64", "WR", "WR-", "WR090", "WR9O", "90", "WR99999", "WR--90"}) {
    EXPECT_FALSE(find_guide(name)) << name;
  }
  EXPECT_EQ(find_guide("WR2300")->a, 58.42f);
  EXPECT_EQ(find_guide("WR10")->b, 0.127f);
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

TEST(HornOptions, NumbersAreReadAsTheDialogueReadsThem) {
  EXPECT_EQ(read_option_number("10"), 10.0f);
  EXPECT_EQ(read_option_number("2.5e1"), 25.0f);
  EXPECT_EQ(read_option_number(".45"), 0.45f);
  for (const char* bad : {"", "x", "10 20", "10,", "1e99", "nan"}) {
    EXPECT_FALSE(read_option_number(bad)) << bad;
  }
}

}  // namespace
}  // namespace zolv
