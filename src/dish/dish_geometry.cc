/*
 * Turns a reflector's F/D, diameter and optional offset or magnification into the angles, losses
 * and distances the rest of the dish code reads. dish_geometry checks its inputs, computes in
 * double and radians, and narrows to float and degrees only when storing. One of three layouts
 * sets the edge angle and the F/D the feed sees; the shared tail then derives the stored edge
 * figures from those two. feed_place later combines that geometry with the reflector it came from,
 * so the two must be passed as a pair.
 */
#include "dish/dish_geometry.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "base/shortest_text.h"
#include "base/to_float.h"
#include "dish/dish_angles.h"

namespace zolv {
namespace {

// NaN and infinity are refused along with zero and negatives. The message starts with the option's
// name, which the tests match at position 0.
Status positive(const char* option, float v) {
  if (std::isfinite(v) && v > 0) return Status();
  return Status::Usage(std::string(option) + " " + shortest_text(v) + ": must be above 0");
}

// Stands in for a quotient whose divisor vanishes when the edge angle is not above 0.
constexpr double kNoEnd = std::numeric_limits<double>::infinity();

}  // namespace

// Zero on the axis and growing with the angle: at 60 degrees the ratio is (1 + 0.5) / 2 = 0.75, a
// loss of 2.5 dB.
double space_loss_db(double theta_deg) {
  return -20.0 * std::log10((1.0 + std::cos(theta_deg / kDegreesPerRadian)) / 2.0);
}

// The geometry is reset once the first checks pass and filled as the work goes on, so a later
// refusal can leave it partly set: use it only after an ok status.
Status dish_geometry(const Reflector& r, DishGeometry* g) {
  ZOLV_RETURN_IF_ERROR(positive("--f-over-d", r.f_over_d));
  ZOLV_RETURN_IF_ERROR(positive("--diameter", r.diameter_cm));
  if (r.offset_height_cm && r.magnification) {
    return Status::Usage("--offset-height excludes --magnification: one dish at a time");
  }
  *g = DishGeometry();
  const double fd = r.f_over_d;
  const double theta0 = 2.0 * std::atan(1.0 / (4.0 * fd));
  double edge = theta0;
  double fd_seen = fd;
  if (r.offset_height_cm) {
    const double h = *r.offset_height_cm;
    if (!(std::isfinite(h) && h >= 0)) {
      return Status::Usage("--offset-height " + shortest_text(*r.offset_height_cm) +
                           ": must be 0 or above");
    }
    const double f = fd * r.diameter_cm;
    // A point at height y on the paraboloid is seen from the focus at 2 atan(y / 2f). With f = 50,
    // D = 100 and h = 10 the rims lie at 95.45 and 11.42 degrees, so the edge is 42.02 and the F/D
    // seen 0.651.
    const double upper = 2.0 * std::atan((h + r.diameter_cm) / (2.0 * f));
    const double lower = 2.0 * std::atan(h / (2.0 * f));
    edge = (upper - lower) / 2.0;
    // A clearance so large that the feed sees no angle is no dish; check_dish
    // says so, from an F/D without end.
    fd_seen = edge > 0 ? 1.0 / (4.0 * std::tan(edge / 2.0)) : kNoEnd;
    g->kind = ReflectorKind::kOffset;
    g->upper_deg = to_float(upper * kDegreesPerRadian);
    g->lower_deg = to_float(lower * kDegreesPerRadian);
    g->tilt_deg = to_float((upper + lower) / 2.0 * kDegreesPerRadian);
    g->upper_loss_db = to_float(space_loss_db(upper * kDegreesPerRadian));
    g->lower_loss_db = to_float(space_loss_db(lower * kDegreesPerRadian));
    // The rim is the plane ellipse through the rims' points; the chord's
    // sag at its middle is D^2 / (16 f), square to it that times its cosine.
    const double slope = (2 * h + r.diameter_cm) / (4 * f);
    // For the same dish the chord's slope is 120 / 200 = 0.6 and the sag 12.5 cm, which gives a
    // depth of 12.5 / 1.166 = 10.7 cm.
    g->depth_cm = to_float(r.diameter_cm * r.diameter_cm / (16 * f) / std::hypot(1.0, slope));
  } else if (r.magnification) {
    const double m = *r.magnification;
    // At a magnification of 1 the edge angle would equal theta0, two_a would be 0 and the
    // eccentricity would divide by it.
    if (!(std::isfinite(m) && m > 1)) {
      return Status::Usage("--magnification " + shortest_text(*r.magnification) +
                           ": must be above 1");
    }
    edge = 2.0 * std::atan(std::tan(theta0 / 2.0) / m);
    fd_seen = fd * m;
    g->kind = ReflectorKind::kCassegrain;
    const double sub = r.sub_diameter_cm ? *r.sub_diameter_cm : kSubDiameterShare * r.diameter_cm;
    if (!(std::isfinite(sub) && sub > 0 && sub < r.diameter_cm)) {
      return Status::Usage("--sub-diameter " + shortest_text(static_cast<float>(sub)) +
                           ": must lie between 0 and the diameter " + shortest_text(r.diameter_cm) +
                           " cm");
    }
    // Both lines run from a focus to the subreflector's rim: their axial parts add up to the
    // foci's spacing, and their difference is the hyperboloid's 2a. For F/D 0.5, D = 100, M = 3
    // and a 10 cm subreflector they are 6.25 and 15.42 cm, so the foci lie 18.33 cm apart, two_a
    // is 9.17 and the eccentricity 2, as (M + 1) / (M - 1) demands.
    const double to_main_focus = sub / 2 / std::sin(theta0);
    const double to_feed = edge > 0 ? sub / 2 / std::sin(edge) : kNoEnd;
    const double foci = to_main_focus * std::cos(theta0) + to_feed * std::cos(edge);
    const double two_a = to_feed - to_main_focus;
    g->eccentricity = to_float(foci / two_a);
    g->foci_cm = to_float(foci);
    g->sub_diameter_cm = to_float(sub);
    g->sub_vertex_cm = to_float((foci - two_a) / 2);
    g->feed_from_vertex_cm = to_float(fd * r.diameter_cm - foci);
  } else if (r.sub_diameter_cm) {
    return Status::Usage("--sub-diameter goes with --magnification: a Cassegrain dish's");
  }
  g->focal_cm = to_float(fd * r.diameter_cm);
  // The offset branch has already stored its own depth, square to a tilted rim, which this
  // symmetric D / (16 F/D) must not overwrite.
  if (g->kind != ReflectorKind::kOffset) {
    g->depth_cm = to_float(static_cast<double>(r.diameter_cm) / (16 * fd));
  }
  g->subtended_deg = to_float(theta0 * kDegreesPerRadian);
  g->edge_deg = to_float(edge * kDegreesPerRadian);
  g->equivalent_f_over_d = to_float(fd_seen);
  g->space_loss_db = to_float(space_loss_db(edge * kDegreesPerRadian));
  return Status();
}

// A positive distance moves the feed towards the dish. An offset feed moves along its tilted axis:
// with f = 50, a tilt of 60 degrees and 4 cm, it sits 48 cm from the vertex and 3.46 cm off the
// axis.
FeedPlace feed_place(const DishGeometry& g, const Reflector& r, double distance_cm) {
  FeedPlace p;
  p.focal_cm = static_cast<double>(r.f_over_d) * r.diameter_cm;
  if (g.kind == ReflectorKind::kOffset) {
    const double tilt = g.tilt_deg * std::numbers::pi / 180;
    p.from_vertex_cm = p.focal_cm - distance_cm * std::cos(tilt);
    p.off_axis_cm = distance_cm * std::sin(tilt);
  } else {
    p.from_vertex_cm = p.focal_cm - distance_cm;
  }
  return p;
}

float focal_f_over_d(float focal_cm, float diameter_cm) {
  return to_float(static_cast<double>(focal_cm) / diameter_cm);
}

}  // namespace zolv
