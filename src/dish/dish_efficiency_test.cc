#include "dish/dish_efficiency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <vector>

#include "dish/feed_profile.h"

namespace zolv {
namespace {

constexpr double kDeg = std::numbers::pi / 180;
using Field = std::function<std::complex<double>(double theta)>;

// A cut of `field` from theta `first` to `last` in half-degree steps.
FeedCut cut(float phi, const Field& field, double first = 0, double last = 90) {
  FeedCut c;
  c.phi_deg = phi;
  for (double t = first; t <= last + 1e-9; t += 0.5) {
    c.theta_deg.push_back(static_cast<float>(t));
    c.co.push_back(std::complex<float>(field(std::abs(t) * kDeg)));
    c.cross.push_back(0);
  }
  return c;
}

FeedProfile profile(const std::vector<FeedCut>& cuts) {
  FeedProfile p;
  EXPECT_TRUE(cuts_profile(cuts, &p).ok());
  return p;
}

const Field kCos = [](double t) { return std::cos(t); };
const Field kCos2 = [](double t) { return std::cos(t) * std::cos(t); };

// The ideal feed 6 cos^2(theta) in a dish of F/D 0.5: 1 - cos^3(53.13) =
// 0.784 spilled in, aperture efficiency 0.7507 (the textbook's 0.750).
TEST(DishEfficiency, CosineFeedAtHalfFOverD) {
  const double theta0 = 2 * std::atan(0.5);
  const FeedProfile p = profile({cut(0, kCos), cut(90, kCos)});
  const std::optional<Efficiency> e = dish_efficiency(p, theta0);
  ASSERT_TRUE(e);
  EXPECT_NEAR(e->spillover, 0.784, 2e-4);
  EXPECT_NEAR(e->aperture, 0.7507, 2e-4);
  EXPECT_NEAR(e->phase, 1, 1e-6);
  EXPECT_NEAR(e->polarisation, 1, 1e-6);
  EXPECT_NEAR(e->spillover * e->illumination * e->phase * e->polarisation, e->aperture, 1e-6);
}

// Unequal planes A = cos, B = cos^2 at 60 degrees: Kildal's two-cut forms
// by numerical quadrature give these figures; the same feed as four
// half-cuts round the circle gives them too.
TEST(DishEfficiency, KildalTwoCutForms) {
  const std::vector<std::vector<FeedCut>> layouts = {
      {cut(0, kCos), cut(90, kCos2)},
      {cut(0, kCos, -90, 90), cut(90, kCos2, -90, 90)},
  };
  for (const std::vector<FeedCut>& cuts : layouts) {
    const std::optional<Efficiency> e = dish_efficiency(profile(cuts), 60 * kDeg);
    ASSERT_TRUE(e);
    EXPECT_NEAR(e->polarisation, 0.98283, 2e-4);
    EXPECT_NEAR(e->spillover, 0.91016, 2e-4);
    EXPECT_NEAR(e->illumination, 0.88428, 2e-4);
    EXPECT_NEAR(e->aperture, 0.79102, 2e-4);
  }
}

// A feed whose phase centre lies 10/k behind its reference: the search
// finds the displacement that undoes it, and there the efficiency of the
// feed without the offset.
TEST(DishEfficiency, BestDisplacementUndoesAPhaseCentre) {
  const Field shifted = [](double t) { return std::polar(std::cos(t), -10 * std::cos(t)); };
  const FeedProfile p = profile({cut(0, shifted), cut(90, shifted)});
  const double theta0 = 53 * kDeg;
  const std::optional<double> kd = best_displacement(p, theta0, 60);
  ASSERT_TRUE(kd);
  EXPECT_NEAR(*kd, 10, 1e-3);
  const std::optional<Efficiency> there = dish_efficiency(p, theta0, *kd);
  const std::optional<Efficiency> flat =
      dish_efficiency(profile({cut(0, kCos), cut(90, kCos)}), theta0);
  EXPECT_NEAR(there->aperture, flat->aperture, 1e-5);
  EXPECT_LT(dish_efficiency(p, theta0)->phase, 0.5);
}

TEST(DishEfficiency, EdgeLevelsAndReach) {
  const FeedProfile p = profile({cut(0, kCos, 0, 60), cut(90, kCos2, 0, 60)});
  const EdgeLevels e = edge_levels(p, 60 * kDeg);
  ASSERT_TRUE(e.h_db && e.e_db);
  EXPECT_NEAR(*e.h_db, 20 * std::log10(0.5), 1e-4);
  EXPECT_NEAR(*e.e_db, 40 * std::log10(0.5), 1e-4);
  EXPECT_FALSE(dish_efficiency(p, 61 * kDeg));
  EXPECT_FALSE(edge_levels(p, 61 * kDeg).h_db);
}

// Power only in the cross-polar part, or only beyond the edge: the factors
// that have no meaning are zero, never NaN.
TEST(DishEfficiency, DarkOrCrossPolarFeed) {
  FeedCut cross = cut(0, [](double) { return 0.0; });
  for (std::complex<float>& x : cross.cross) x = 1;
  FeedCut cross_e = cross;
  cross_e.phi_deg = 90;
  const Field beyond = [](double t) { return t > 60 * kDeg ? 1.0 : 0.0; };
  const std::vector<std::vector<FeedCut>> feeds = {{cross, cross_e},
                                                   {cut(0, beyond), cut(90, beyond)}};
  for (const std::vector<FeedCut>& feed : feeds) {
    const std::optional<Efficiency> e = dish_efficiency(profile(feed), 45 * kDeg);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->aperture, 0);
    for (float v : {e->spillover, e->illumination, e->phase, e->polarisation}) {
      EXPECT_TRUE(std::isfinite(v));
    }
  }
}

// A field near the doubles' largest overflows the sums: the efficiencies
// have no number then, never an infinity or a NaN, and neither has the feed's
// place.
TEST(DishEfficiency, AFieldTooLargeToSumHasNoNumber) {
  const Field huge = [](double t) { return 1e200 * std::cos(t); };
  const FeedProfile p = profile({cut(0, huge), cut(90, huge)});
  EXPECT_FALSE(dish_efficiency(p, 45 * kDeg).has_value());
  EXPECT_FALSE(best_displacement(p, 45 * kDeg, 20).has_value());
}

TEST(FeedProfile, RefusesCutsThatDoNotMakeAFeed) {
  const std::vector<std::vector<FeedCut>> cases = {
      {cut(0, kCos)},                       // one half-cut
      {cut(0, kCos), cut(45, kCos)},        // phi 45 to 360 uncovered
      {cut(0, kCos, 5), cut(90, kCos, 5)},  // off the axis
      {cut(0, kCos), cut(360, kCos)},       // phi 0 twice
  };
  for (const std::vector<FeedCut>& cuts : cases) {
    FeedProfile p;
    EXPECT_FALSE(cuts_profile(cuts, &p).ok()) << cuts.size();
  }
}

}  // namespace
}  // namespace zolv
