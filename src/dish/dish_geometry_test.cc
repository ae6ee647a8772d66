#include "dish/dish_geometry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zolv {
namespace {

// Figures worked by hand: F/D 0.5 sees 2 arctan(1/2) = 53.13 degrees, whose
// rim lies 1/0.8 of the focal length away; an offset dish with its near rim
// on the axis (h = 0) spans 2 arctan(D/2f) from it, the feed filling half of
// that about its tilt; a Cassegrain dish of M = 3 narrows tan(theta/2)
// threefold.
TEST(DishGeometry, EdgeAnglesAndSpaceLoss) {
  struct Case {
    Reflector r;
    ReflectorKind kind;
    double edge, equivalent_fd, loss;
  };
  const Case cases[] = {
      {{0.5f, 100, {}, {}, {}}, ReflectorKind::kPrimeFocus, 53.1301, 0.5, 1.9382},
      {{1.9f, 60, {}, {}, {}}, ReflectorKind::kPrimeFocus, 14.9917, 1.9, 0.1491},
      {{0.25f, 100, 0.0f, {}, {}}, ReflectorKind::kOffset, 63.4349, 0.4045, 2.8099},
      {{0.5f, 100, {}, 3.0f, {}}, ReflectorKind::kCassegrain, 18.9246, 1.5, 0.2380},
  };
  for (const Case& c : cases) {
    DishGeometry g;
    ASSERT_TRUE(dish_geometry(c.r, &g).ok());
    EXPECT_EQ(g.kind, c.kind);
    EXPECT_NEAR(g.edge_deg, c.edge, 1e-3) << c.r.f_over_d;
    EXPECT_NEAR(g.equivalent_f_over_d, c.equivalent_fd, 1e-3) << c.r.f_over_d;
    EXPECT_NEAR(g.space_loss_db, c.loss, 1e-3) << c.r.f_over_d;
  }
}

TEST(DishGeometry, OffsetRims) {
  DishGeometry g;
  // f = 50 cm, D = 100 cm, h = 10 cm: rims at 2 arctan(110/100) and
  // 2 arctan(10/100).
  ASSERT_TRUE(dish_geometry({0.5f, 100, 10.0f, {}, {}}, &g).ok());
  EXPECT_NEAR(g.upper_deg, 95.4526, 1e-3);
  EXPECT_NEAR(g.lower_deg, 11.4212, 1e-3);
  EXPECT_NEAR(g.tilt_deg, (95.4526 + 11.4212) / 2, 1e-3);
  EXPECT_NEAR(g.edge_deg, (95.4526 - 11.4212) / 2, 1e-3);
  EXPECT_NEAR(g.upper_loss_db, space_loss_db(95.4526), 1e-3);
  EXPECT_NEAR(g.lower_loss_db, space_loss_db(11.4212), 1e-3);
}

TEST(DishGeometry, RefusesWhatIsNoDish) {
  struct Case {
    Reflector r;
    const char* option;
  };
  const Case cases[] = {
      {{0, 100, {}, {}, {}}, "--f-over-d 0"},
      {{0.5f, -1, {}, {}, {}}, "--diameter -1"},
      {{0.5f, 100, -2.0f, {}, {}}, "--offset-height -2"},
      {{0.5f, 100, {}, 1.0f, {}}, "--magnification 1"},
      {{0.5f, 100, 1.0f, 2.0f, {}}, "--offset-height excludes --magnification"},
  };
  for (const Case& c : cases) {
    DishGeometry g;
    const Status s = dish_geometry(c.r, &g);
    EXPECT_TRUE(s.is_usage()) << c.option;
    EXPECT_EQ(s.message().rfind(c.option, 0), 0u) << s.message();
  }
}

}  // namespace
}  // namespace zolv
