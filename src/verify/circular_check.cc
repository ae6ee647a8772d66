/*
 * Compares a round horn's simulated cuts with predictions, once at the design frequency and once
 * for a band point. Both entries build each plane through simulated_plane, add the cross-polar
 * peak of the 45-degree plane, and take the verdict last, since it reads the finished planes. The
 * design check also samples the aperture field to get predicted curves, taper angles and the
 * cross-polar angle. The band check has only the point's levels, and leaves the other predictions
 * as NaN.
 */
#include "verify/circular_check.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "analysis/circular_pattern.h"
#include "base/pattern_cut.h"
#include "base/plane.h"
#include "verify/far_field.h"

namespace zolv {
namespace {

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

double co_db(const HornField& f) { return 20 * std::log10(std::abs(f.co)); }

// The simulated side of a plane at the design angle, and the prediction's
// there; NaN for what the prediction does not give.
PlaneCheck simulated_plane(Plane plane, double angle_deg, double predicted_db, double et,
                           const std::vector<double>& theta, const std::vector<double>& db) {
  // Levels are relative to the axis, so a taper of 12 dB is sought as the first crossing of -12.
  // The predicted taper angle and the simulated phase centre start as NaN, and circular_plane
  // overwrites them when it has the data.
  PlaneCheck c;
  c.plane = plane;
  c.design_deg = static_cast<float>(angle_deg);
  c.predicted_at_design = static_cast<float>(predicted_db);
  c.predicted_taper_deg = kNoValue;
  c.simulated_at_design = level_at(theta, db, angle_deg);
  c.simulated_taper_deg = first_crossing(theta, db, -et);
  c.simulated_near_taper_deg = first_crossing(theta, db, -et + kNearTaperDb);
  c.simulated_phase_centre_cm = kNoValue;
  return c;
}

// Samples the predicted cut at 181 angles, 0 to 90 degrees, then fills in what simulated_plane
// left open. The output vectors are cleared first because the caller passes the same angle vector
// for both planes: the second call rebuilds it instead of appending.
PlaneCheck circular_plane(const AperturePattern& pattern, double phi, double angle_deg,
                          double predicted_db, double et, const std::vector<double>& theta,
                          const std::vector<double>& db, const std::vector<double>& phase,
                          double aperture_z_cm, double wl_cm, double centre_cm,
                          std::vector<double>* deg, std::vector<double>* predicted) {
  deg->clear();
  predicted->clear();
  for (int k = 0; k <= 180; ++k) {
    deg->push_back(0.5 * k);
    predicted->push_back(co_db(circular_horn_field(pattern, deg->back() / kDegreesPerRadian, phi)));
  }
  // The exact comparison works because the H plane is requested with a literal 0; any other phi is
  // labelled as the E plane.
  PlaneCheck c =
      simulated_plane(phi == 0 ? Plane::kH : Plane::kE, angle_deg, predicted_db, et, theta, db);
  c.predicted_taper_deg = first_crossing(*deg, *predicted, -et);
  c.phase_centre_cm = static_cast<float>(centre_cm);
  // Subtracting from the aperture's position turns a centre measured from the far field's origin
  // into a depth behind the aperture: an aperture at 6 cm and a centre at 4 cm give 2 cm. A phase
  // list that does not match the angles one for one gives NaN.
  c.simulated_phase_centre_cm =
      phase.size() == theta.size()
          ? aperture_z_cm - axial_phase_centre(theta, db, phase, angle_deg, wl_cm)
          : kNoValue;
  return c;
}

// The 45-degree plane's simulated cross-polar peak: NaN where the run has none.
void simulated_cross(const SimulatedHorn& sim, CircularCheck* c) {
  c->simulated_cross_db = c->simulated_cross_deg = kNoValue;
  for (std::size_t k = 0; k < sim.diagonal_cross.size() && k < sim.theta_deg.size(); ++k) {
    const double db = 20 * std::log10(std::abs(sim.diagonal_cross[k]));
    // The negated comparison is true while the stored peak is still NaN, so the first finite
    // sample is accepted; writing it as db > peak would never accept one. Zero samples give minus
    // infinity and are skipped. Of equal peaks, the one at the earlier angle stays.
    if (std::isfinite(db) && !(db <= c->simulated_cross_db)) {
      c->simulated_cross_db = db;
      c->simulated_cross_deg = sim.theta_deg[k];
    }
  }
}

}  // namespace

// The horn's wall must hold at least one point, as its last one sets the aperture position.
CircularCheck check_circular_horn(const CircularDesign& d, const SimulatedHorn& sim,
                                  const MeshReach& reach) {
  CircularCheck c;
  c.et_db = d.targets.taper_db.value_or(kUntaperedCheckDb);
  c.simulated = sim;
  const CircularAperture aperture = circular_aperture(d.horn, d.wl_cm);
  const AperturePattern pattern = circular_pattern(aperture);
  c.predicted_directivity_dbi = d.directivity_dbi;
  // The far field's origin is the guide's mouth, the aperture the wall's end.
  const double aperture_z = d.horn.wall.back().z_cm;
  c.h = circular_plane(pattern, 0, d.angle_deg, d.level_h_db, c.et_db, sim.theta_deg, sim.h_db,
                       sim.h_phase, aperture_z, d.wl_cm, d.centre_h.fit_cm, &c.predicted_deg,
                       &c.predicted_h_db);
  c.e = circular_plane(pattern, std::numbers::pi / 2, d.angle_deg, d.level_e_db, c.et_db,
                       sim.theta_deg, sim.e_db, sim.e_phase, aperture_z, d.wl_cm, d.centre_e.fit_cm,
                       &c.predicted_deg, &c.predicted_e_db);
  // The peak as the analysis gives it, and where the tabulated field has it.
  const double peak = circular_cross_peak_db(aperture);
  c.predicted_cross_db = c.predicted_cross_deg = kNoValue;
  // A peak of -300 dB or lower stands for no cross-polar field, and both predicted values then
  // stay NaN.
  if (peak > -300) {
    c.predicted_cross_db = peak;
    // Magnitudes are never negative, so starting at -1 lets even a zero on the axis be taken. The
    // angle is resolved to half a degree, while the level comes from the analysis and not from
    // this scan.
    double most = -1;
    for (int k = 0; k <= 180; ++k) {
      const double deg = 0.5 * k;
      const double cross = std::abs(
          circular_horn_field(pattern, deg * std::numbers::pi / 180, std::numbers::pi / 4).cross);
      if (cross > most) most = cross, c.predicted_cross_deg = deg;
    }
  }
  simulated_cross(sim, &c);
  c.verdict = {plane_verdict(c.h, reach.h_db), plane_verdict(c.e, reach.e_db)};
  return c;
}

// The angle and taper come from the design, but the predicted levels come from the band point. The
// predicted curves stay empty.
CircularCheck check_circular_band_point(const CircularDesign& d, const CircularBandPoint& p,
                                        const SimulatedHorn& sim) {
  CircularCheck c;
  c.et_db = d.targets.taper_db.value_or(kUntaperedCheckDb);
  c.simulated = sim;
  c.h = simulated_plane(Plane::kH, d.angle_deg, p.level_h_db, c.et_db, sim.theta_deg, sim.h_db);
  c.e = simulated_plane(Plane::kE, d.angle_deg, p.level_e_db, c.et_db, sim.theta_deg, sim.e_db);
  // As circular_cross_peak_db says there is none.
  c.predicted_cross_db = p.cross_db > -300 ? p.cross_db : kNoValue;
  c.predicted_cross_deg = kNoValue;
  c.predicted_directivity_dbi = kNoValue;
  simulated_cross(sim, &c);
  // There is no mesh reach to pass at a band frequency, so NaN goes in its place.
  c.verdict = {plane_verdict(c.h, kNoValue), plane_verdict(c.e, kNoValue)};
  return c;
}

}  // namespace zolv
