#include "verify/circular_model.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>
#include <string>

#include "circular_horns.h"
#include "verify/model_xml.h"

namespace zolv {
namespace {

// Enough of the engine's function syntax for the port's weightings:
// numbers, x, y, + - * /, parentheses, comparisons and if(c, a, b).
class Expression {
 public:
  Expression(std::string text, double x, double y) : s_(std::move(text)), x_(x), y_(y) {}
  double Value() {
    const double v = Compare();
    EXPECT_EQ(at_, s_.size()) << s_.substr(at_, 20);
    return v;
  }

 private:
  bool Eat(const char* word) {
    const std::size_t n = std::char_traits<char>::length(word);
    if (s_.compare(at_, n, word) != 0) return false;
    at_ += n;
    return true;
  }
  double Compare() {
    const double a = Sum();
    if (Eat("<=")) return a <= Sum() ? 1 : 0;
    return a;
  }
  double Sum() {
    double v = Product();
    for (;;) {
      if (Eat("+")) {
        v += Product();
      } else if (Eat("-")) {
        v -= Product();
      } else {
        return v;
      }
    }
  }
  double Product() {
    double v = Unary();
    for (;;) {
      if (Eat("*")) {
        v *= Unary();
      } else if (Eat("/")) {
        v /= Unary();
      } else {
        return v;
      }
    }
  }
  double Unary() { return Eat("-") ? -Unary() : Atom(); }
  double Atom() {
    if (Eat("if(")) {
      const double c = Compare();
      EXPECT_TRUE(Eat(","));
      const double a = Compare();
      EXPECT_TRUE(Eat(","));
      const double b = Compare();
      EXPECT_TRUE(Eat(")"));
      return c != 0 ? a : b;
    }
    if (Eat("(")) {
      const double v = Compare();
      EXPECT_TRUE(Eat(")"));
      return v;
    }
    if (Eat("x")) return x_;
    if (Eat("y")) return y_;
    char* end = nullptr;
    const double v = std::strtod(s_.c_str() + at_, &end);
    EXPECT_NE(end, s_.c_str() + at_) << s_.substr(at_, 20);
    at_ = static_cast<std::size_t>(end - s_.c_str());
    return v;
  }

  std::string s_;
  std::size_t at_ = 0;
  double x_, y_;
};

ModelOptions coarse(ModelSymmetry symmetry) {
  ModelOptions o;
  o.freq_hz = 10.4e9;
  o.cells_per_wavelength = 12;
  o.symmetry = symmetry;
  return o;
}

// The port's weightings are the TE11 field of the round guide, E along y,
// from the Bessel functions themselves: E_rho = J1(u)/u sin(phi), E_phi =
// J1'(u) cos(phi) (u = kc rho), signed as the TE10 ones are (E against y),
// H = z x E over the same width as there, and nothing outside the guide.
TEST(CircularModelTest, PortWeightingsAreTheTe11Mode) {
  const HornModel m =
      build_circular_model(fixture_horn(HornFamily::kConical), coarse(ModelSymmetry::kQuarter));
  ASSERT_FALSE(m.lines[0].empty());
  const double r = m.round_guide_radius;
  EXPECT_DOUBLE_EQ(r, 10);
  // The width of TE10's cut-off at TE11's.
  EXPECT_NEAR(m.a, std::numbers::pi * 10 / 1.8411837813, 1e-8);
  const RoundPortFunctions f = te11_functions(m);
  const double kc = kTe11Root / r;
  double largest_error = 0;
  for (double x = -12; x <= 12; x += 0.75) {
    for (double y = -12; y <= 12; y += 1.25) {
      const double rho = std::hypot(x, y), phi = std::atan2(y, x), u = kc * rho;
      double ex = 0, ey = 0;
      if (rho <= r) {
        const double j1_u = u > 0 ? std::cyl_bessel_j(1, u) / u : 0.5;
        const double j1_prime = 0.5 * (std::cyl_bessel_j(0, u) - std::cyl_bessel_j(2, u));
        const double e_rho = j1_u * std::sin(phi), e_phi = j1_prime * std::cos(phi);
        ex = e_rho * std::cos(phi) - e_phi * std::sin(phi);
        ey = e_rho * std::sin(phi) + e_phi * std::cos(phi);
      }
      const double got[4] = {Expression(f.e_x, x, y).Value(), Expression(f.e_y, x, y).Value(),
                             Expression(f.h_x, x, y).Value(), Expression(f.h_y, x, y).Value()};
      const double want[4] = {-ex, -ey, ey / m.a, -ex / m.a};
      for (int k = 0; k < 4; ++k) {
        largest_error = std::max(largest_error, std::fabs(got[k] - want[k]));
      }
    }
  }
  EXPECT_LT(largest_error, 1e-9);
}

// The engine's file: the wall as one turned section, the port over the
// guide's quarter, and the mesh holding both walls of every slot and the
// magnetic wall mid-cell; on the pyramidal model's near-field box rules.
TEST(CircularModelTest, EngineFileTurnsTheSectionAndMeshesEverySlotWall) {
  for (const HornFamily family : {HornFamily::kConical, HornFamily::kCorrugated}) {
    SCOPED_TRACE(static_cast<int>(family));
    const CircularHorn horn = fixture_horn(family);
    const HornModel m = build_circular_model(horn, coarse(ModelSymmetry::kQuarter));
    ASSERT_FALSE(m.lines[2].empty());
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(openems_xml(m, -40).c_str()));
    const pugi::xml_node csx = doc.child("openEMS").child("ContinuousStructure");
    const pugi::xml_node prims = csx.child("Properties").child("Metal").child("Primitives");
    EXPECT_FALSE(prims.child("Box"));
    const pugi::xml_node poly = prims.child("RotPoly");
    ASSERT_TRUE(poly);
    EXPECT_STREQ(poly.attribute("NormDir").value(), "1");
    EXPECT_STREQ(poly.attribute("RotAxisDir").value(), "2");
    std::size_t vertices = 0;
    double top = -1e9;
    for (pugi::xml_node v = poly.child("Vertex"); v; v = v.next_sibling("Vertex")) {
      ++vertices;
      top = std::max(top, v.attribute("X1").as_double());
    }
    EXPECT_EQ(vertices, m.round_metal.size());
    EXPECT_EQ(poly.attribute("QtyVertices").as_uint(), vertices);
    EXPECT_NEAR(top, 10 * horn.wall.back().z_cm, 1e-9);
    EXPECT_NEAR(poly.child("Angles").attribute("Stop").as_double(), 2 * std::numbers::pi, 1e-9);
    EXPECT_EQ(m.round_metal.front().z, m.lines[2].front());

    const pugi::xml_node props = csx.child("Properties");
    const pugi::xml_node port = props.child("Excitation").child("Primitives").child("Box");
    EXPECT_EQ(port.child("P1").attribute("X").as_double(), 0);
    EXPECT_EQ(port.child("P2").attribute("X").as_double(), 10);
    EXPECT_EQ(port.child("P2").attribute("Y").as_double(), 10);
    EXPECT_NE(std::string(props.child("Excitation").child("Weight").attribute("X").value()), "0");

    const auto on_line = [](const std::vector<double>& lines, double v) {
      return std::fabs(nearest_line(lines, v) - v) < 1e-9;
    };
    for (const WallSlot& s : horn.slots) {
      EXPECT_TRUE(on_line(m.lines[2], 10 * s.z_cm)) << s.z_cm;
      EXPECT_TRUE(on_line(m.lines[2], 10 * (s.z_cm + s.width_cm))) << s.z_cm;
    }
    EXPECT_TRUE(on_line(m.lines[0], 10));
    EXPECT_TRUE(on_line(m.lines[1], 10));
    EXPECT_NEAR(m.lines[0][0], -m.lines[0][1], 1e-12);
    EXPECT_EQ(m.lines[1][0], 0);
    for (std::size_t k = 0; k < 3; ++k) {
      for (std::size_t i = 0; i + 1 < m.lines[k].size(); ++i) {
        EXPECT_GT(m.lines[k][i + 1] - m.lines[k][i], 0.2) << k << " " << m.lines[k][i];
      }
    }
    EXPECT_EQ(m.near_field.lo[0], m.lines[0].front());
    EXPECT_GT(m.near_field.hi[0], 10 * horn.aperture_diameter_cm / 2 + kModelWall);
  }
}

// The half and the full model reach below the cuts; a guide below TE11's
// cut-off, or a horn outside its data's contract, has no model.
TEST(CircularModelTest, SymmetryAndWhatHasNoModel) {
  const CircularHorn horn = fixture_horn(HornFamily::kDualMode);
  const HornModel half = build_circular_model(horn, coarse(ModelSymmetry::kHalf));
  const HornModel full = build_circular_model(horn, coarse(ModelSymmetry::kFull));
  EXPECT_LT(half.lines[0].front(), -60);
  EXPECT_EQ(half.lines[1].front(), 0);
  EXPECT_LT(full.lines[1].front(), -60);
  EXPECT_EQ(half.x_floor, -10);
  EXPECT_EQ(full.y_floor, -10);

  ModelOptions low = coarse(ModelSymmetry::kQuarter);
  low.freq_hz = 8.5e9;  // TE11 of the 2 cm guide is cut off at 8.79 GHz
  EXPECT_TRUE(build_circular_model(horn, low).lines[0].empty());
  CircularHorn broken = horn;
  broken.slots = {{1.0, 0.3, 0.5}, {1.1, 0.3, 0.5}};
  EXPECT_TRUE(build_circular_model(broken, coarse(ModelSymmetry::kQuarter)).lines[2].empty());
}

}  // namespace
}  // namespace zolv
