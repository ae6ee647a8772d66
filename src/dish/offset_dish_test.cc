#include "dish/offset_dish.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace zolv {
namespace {

constexpr double kDeg = std::numbers::pi / 180;
using Field = std::function<double(double theta)>;

// A cut of `field`, theta 0 to 180 degrees in half-degree steps.
FeedCut cut(float phi, const Field& field) {
  FeedCut c;
  c.phi_deg = phi;
  for (int i = 0; i <= 360; ++i) {
    c.theta_deg.push_back(static_cast<float>(i * 0.5));
    c.co.push_back(static_cast<float>(field(i * 0.5 * kDeg)));
    c.cross.push_back(0);
  }
  return c;
}

FeedProfile profile(const Field& h, const Field& e) {
  FeedProfile p;
  const std::vector<FeedCut> cuts = {cut(0, h), cut(90, e)};
  EXPECT_TRUE(cuts_profile(cuts, &p).ok());
  return p;
}

const Field kCos8 = [](double t) {
  return t < std::numbers::pi / 2 ? std::pow(std::cos(t), 8) : 0;
};

// The cos^8 feed in an offset dish of F/D 0.6, D 100 cm, h 10 cm: the
// independent vector calculation of tests/reference/aperture_dish.py gives
// e_ap 0.7165 and a co-polar share of the aperture's power of 0.9897; the
// upper rim, further away and lower on the feed's pattern, is the darker.
TEST(OffsetDish, CosineEightFeedAgainstTheReference) {
  const FeedProfile p = profile(kCos8, kCos8);
  const std::optional<OffsetFigures> f = offset_figures(p, {60, 100, 10}, 0, 3.0);
  ASSERT_TRUE(f);
  const Efficiency& e = f->efficiency;
  EXPECT_NEAR(e.aperture, 0.7165, 0.002);
  EXPECT_NEAR(e.polarisation, 0.9897, 0.001);
  EXPECT_NEAR(e.spillover * e.illumination * e.phase * e.polarisation, e.aperture, 1e-5);
  EXPECT_LT(f->upper_rim_db, f->lower_rim_db - 1);
  ASSERT_TRUE(f->cross_peak_db);
  EXPECT_LT(*f->cross_peak_db, -15);
  EXPECT_GT(*f->cross_peak_db, -40);
}

// With h = -D/2 the aperture is centred on the axis and the feed untilted:
// the offset integral is the prime-focus dish's (Kildal's forms of
// dish_efficiency), for a feed of equal planes and for one of unequal planes
// whose cross-polar part is then (E - H) sin phi cos phi. (Kildal's
// polarisation factor counts the co-polar field's cos 2 phi part as lost,
// the offset's the cross-polar power alone: only their products agree for
// unequal planes.)
TEST(OffsetDish, CentredApertureIsThePrimeFocusDish) {
  const Field cos1 = [](double t) { return t < std::numbers::pi / 2 ? std::cos(t) : 0; };
  const Field cos2 = [](double t) {
    return t < std::numbers::pi / 2 ? std::cos(t) * std::cos(t) : 0;
  };
  struct Case {
    Field h, e;
  };
  for (const Case& c : {Case{kCos8, kCos8}, Case{cos1, cos2}}) {
    const FeedProfile p = profile(c.h, c.e);
    const OffsetDish dish{60, 100, -50};
    EXPECT_NEAR(offset_tilt(dish), 0, 1e-12);
    const std::optional<OffsetFigures> f = offset_figures(p, dish, 0, std::nullopt);
    const std::optional<Efficiency> prime = dish_efficiency(p, 2 * std::atan(1 / 2.4));
    ASSERT_TRUE(f && prime);
    EXPECT_NEAR(f->efficiency.aperture, prime->aperture, 0.001);
    EXPECT_NEAR(f->efficiency.spillover, prime->spillover, 0.001);
    EXPECT_NEAR(f->upper_rim_db, f->lower_rim_db, 1e-9);
  }
  const FeedProfile p = profile(kCos8, kCos8);
  EXPECT_NEAR(offset_figures(p, {60, 100, -50}, 0, std::nullopt)->efficiency.polarisation, 1, 1e-6);
}

// A feed whose phase centre lies 10/k behind its reference: the search along
// the tilted axis finds the displacement that undoes it.
TEST(OffsetDish, DisplacementUndoesAPhaseCentre) {
  std::vector<FeedCut> cuts = {cut(0, kCos8), cut(90, kCos8)};
  for (FeedCut& c : cuts) {
    for (std::size_t i = 0; i < c.theta_deg.size(); ++i) {
      c.co[i] *= std::polar(1.0f, static_cast<float>(-10 * std::cos(c.theta_deg[i] * kDeg)));
    }
  }
  FeedProfile p;
  ASSERT_TRUE(cuts_profile(cuts, &p).ok());
  const std::optional<double> kd = offset_displacement(p, {60, 100, 10}, 40);
  ASSERT_TRUE(kd);
  EXPECT_NEAR(*kd, 10, 0.01);
}

}  // namespace
}  // namespace zolv
