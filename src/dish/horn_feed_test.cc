#include "dish/horn_feed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "dish/dish_efficiency.h"

namespace zolv {
namespace {

constexpr double kDeg = std::numbers::pi / 180;

// An X-band horn: A = 4 wl, B = 3 wl at 3 cm; the E plane of S 0.5, beyond
// the tables' phase centres and wider than their reach.
HornFeed x_band(float s_e) {
  HornFeed f;
  f.wl = 3;
  f.h = {0.1f, 12, 20, 60};
  // Slant length of an E plane of side 9 cm whose edge lies S wl behind.
  const double half = 4.5;
  const double apex = (half * half - (s_e * 3.0) * (s_e * 3.0)) / (2 * s_e * 3.0);
  f.e = {s_e, 9, 0, static_cast<float>(std::hypot(apex, half))};
  f.aperture = aperture_horn(f.h, f.e, f.wl);
  return f;
}

// The profile covers the sphere whatever the tables reach, its total power
// (from the cuts) is the pattern's own over the sphere within 0.05 dB, and it
// needs no phase centre of the tables.
TEST(HornFeed, ProfileOfTheWholeSphereAtAnyS) {
  for (float s : {0.1f, 0.5f}) {
    FeedProfile p;
    ASSERT_TRUE(horn_profile(x_band(s), &p).ok()) << s;
    EXPECT_NEAR(p.reach, std::numbers::pi, 1e-9);
    const double directivity = 10 * std::log10(4 * std::numbers::pi * p.power.front() / p.total);
    EXPECT_NEAR(directivity, aperture_directivity_dbi(aperture_pattern(x_band(s).aperture)), 0.05)
        << s;
    EXPECT_TRUE(dish_efficiency(p, 80 * kDeg)) << s;
  }
}

// The horn's E plane in the profile is the aperture integral's own.
TEST(HornFeed, CutsAreThePatterns) {
  const HornFeed f = x_band(0.3f);
  const AperturePattern pattern = aperture_pattern(f.aperture);
  const std::vector<FeedCut> cuts = horn_cuts(pattern, 0.5);
  ASSERT_EQ(cuts.size(), static_cast<std::size_t>(phi_intervals(pattern) + 1));
  EXPECT_EQ(cuts.back().phi_deg, 90);
  const std::complex<double> field = horn_field(pattern, 30 * kDeg, 90 * kDeg).co;
  EXPECT_NEAR(std::abs(std::complex<double>(cuts.back().co[60]) - field), 0, 1e-6);
}

}  // namespace
}  // namespace zolv
