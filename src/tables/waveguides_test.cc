#include "tables/waveguides.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zolv {
namespace {

TEST(Waveguides, NamesWithOrWithoutTheDash) {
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

// The floats the dialogue has always stored for its menu options.
TEST(Waveguides, MenuKeepsTheDialoguesSizes) {
  const struct {
    const char* name;
    float a, b;
  } menu[kMenuGuides] = {
      {"WR62", 1.57988f, 0.78994f}, {"WR75", 1.905f, 0.9525f},    {"WR90", 2.286f, 1.016f},
      {"WR64", 0.8636f, 0.4318f},   {"WR22", 0.56896f, 0.28448f},
  };
  for (int option = 1; option <= kMenuGuides; ++option) {
    const NamedGuide g = menu_guide(option);
    EXPECT_EQ(g.name, menu[option - 1].name);
    EXPECT_EQ(g.a, menu[option - 1].a) << option;
    EXPECT_EQ(g.b, menu[option - 1].b) << option;
  }
}

TEST(Waveguides, CutOffAndGuideWavelength) {
  EXPECT_EQ(kLightCmPerNs, 29.9792458);
  // The dialogue's cut-off of a typed width: 15 / a, as it has always printed.
  for (float a : {2.286f, 0.1f, 3.0f, 1.57988f, 7.5e-3f}) {
    EXPECT_EQ(cutoff_ghz(a, kDialogueLightCmPerNs), 15.0 / a) << a;
  }
  // WR90 at 6.559 GHz lies between the exact and the rounded cut-off.
  EXPECT_NEAR(cutoff_ghz(2.286f, kLightCmPerNs), 6.5571, 1e-4);
  EXPECT_NEAR(cutoff_ghz(2.286f, kDialogueLightCmPerNs), 6.5617, 1e-4);
  // 3 cm in a 2.286 cm guide: 3 / sqrt(1 - (3 / 4.572)^2).
  EXPECT_NEAR(guide_wavelength(3, 2.286), 3.9755, 1e-4);
  EXPECT_TRUE(std::isnan(guide_wavelength(4.572, 2.286)));  // at cut-off
  EXPECT_TRUE(std::isnan(guide_wavelength(5, 2.286)));
}

}  // namespace
}  // namespace zolv
