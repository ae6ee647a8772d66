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

}  // namespace
}  // namespace zolv
