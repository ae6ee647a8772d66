#include "analysis/exact_gain.h"

#include <gtest/gtest.h>

#include "design/horn_run.h"
#include "tables/waveguides.h"

namespace zolv {
namespace {

HornRun gain_run(double gain) {
  HornOptions o;
  o.gain = gain;
  o.freq = 30;
  o.guide = "WR28";
  HornRun run;
  EXPECT_TRUE(resolve_horn(o, &run).ok());
  return run;
}

// The classical horns fall short by the integral with the true phase, as
// tests/reference/optimum_gain.py integrates them apart from the program:
// 14.7095 dBi for 15 asked, 17.9036 for 18, 19.9816 for 20 on WR28 at 30
// GHz; --exact finds the formula gain whose horn reaches what was asked.
TEST(ExactGain, ClassicalShortfallAndTheExactHorn) {
  const struct { double asked, reached; } cases[] = {{15, 14.7095}, {18, 17.9036}, {20, 19.9816}};
  for (const auto& c : cases) {
    HornRun run = gain_run(c.asked);
    ASSERT_TRUE(run.optimum.horn);
    EXPECT_NEAR(optimum_integral_dbi(*run.optimum.horn, run.setup.wl), c.reached, 0.001) << c.asked;
    ASSERT_TRUE(solve_exact_gain(&run).ok());
    ASSERT_TRUE(run.exact_gain);
    EXPECT_NEAR(run.exact_gain->integral_dbi, c.asked, kExactGainDb);
    EXPECT_GT(run.exact_gain->formula_dbi, c.asked);
    EXPECT_NEAR(optimum_integral_dbi(*run.optimum.horn, run.setup.wl), c.asked, kExactGainDb);
  }
}

}  // namespace
}  // namespace zolv
