/*
 * Compares a horn's predicted pattern with its simulated one, plane by plane. check_horn settles
 * the taper and the design angles, computes the prediction and the aperture's position, then calls
 * plane_check once for H and once for E. NaN stands throughout for a value that does not exist,
 * and a NaN design angle asks plane_check to find its own.
 */
#include "verify/horn_check.h"

#include <cmath>
#include <limits>

#include "analysis/horn_analysis.h"
#include "base/pattern_cut.h"
#include "design/axial_length.h"
#include "design/horn_line.h"
#include "tables/pattern_tables.h"
#include "verify/far_field.h"

namespace zolv {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The simulated cut of one plane, with where the aperture lies on the axis of
// the far field's phase, cm.
struct SimulatedCut {
  // References into the caller's SimulatedHorn, which must outlive this struct.
  const std::vector<double>& theta;
  const std::vector<double>& db;
  const std::vector<double>& phase;
  double aperture_z_cm;
};

// `design_deg` NaN: the angle where the prediction reaches -et.
PlaneCheck plane_check(const PlanePattern& pattern, const PatternTable& table, float design_deg,
                       float et, float wl, const SimulatedCut& sim, float slant) {
  const std::vector<double>& theta = sim.theta;
  const std::vector<double>& sim_db = sim.db;
  std::vector<double> deg, db;
  for (const PatternPoint& p : pattern.points) {
    deg.push_back(p.degrees);
    // A missing level becomes NaN, not a gap, so angles and levels keep the same length.
    db.push_back(p.level ? *p.level : kNaN);
  }
  PlaneCheck c;
  c.plane = pattern.plane;
  c.predicted_taper_deg = first_crossing(deg, db, -et);
  // Needs the predicted crossing from the line above, and stays NaN if there was none.
  if (std::isnan(design_deg)) design_deg = static_cast<float>(c.predicted_taper_deg);
  c.design_deg = design_deg;
  c.predicted_at_design = std::numeric_limits<float>::quiet_NaN();
  if (std::isfinite(design_deg)) {
    const AngleResult at = further_angle(table, pattern.s, pattern.side, wl, 0, design_deg);
    if (at.er) c.predicted_at_design = *at.er;
  }
  c.simulated_at_design = level_at(theta, sim_db, design_deg);
  c.simulated_taper_deg = first_crossing(theta, sim_db, -et);
  // With a taper of 10 dB this looks for -9 dB.
  c.simulated_near_taper_deg = first_crossing(theta, sim_db, -et + kNearTaperDb);
  c.simulated_phase_centre_cm = kNaN;
  // Without a phase for each angle the NaN set above remains.
  if (sim.phase.size() == theta.size()) {
    c.simulated_phase_centre_cm =
        sim.aperture_z_cm - axial_phase_centre(theta, sim_db, sim.phase, design_deg, wl);
  }
  if (const std::optional<PhaseCentre> pc = phase_centre(pattern.plane, pattern.s, slant)) {
    c.phase_centre_cm = pc->length;
  }
  return c;
}

}  // namespace

HornCheck check_horn(const DesignSetup& setup, const HornRecord& horn, const SimulatedHorn& sim) {
  HornCheck c;
  const bool tapered = setup.in.et > 0;
  c.et = tapered ? setup.in.et : kUntaperedCheckDb;
  const auto nan = std::numeric_limits<float>::quiet_NaN();
  c.horn = stored_horn(horn);
  c.gain = c.horn.g;
  c.simulated = sim;
  c.predicted = radiation_pattern(setup, c.horn, 0.5f);
  const float rh = plane_values(setup, c.horn, Plane::kH).slant;
  const float re = plane_values(setup, c.horn, Plane::kE).slant;
  // Uses the horn as passed in, whereas the prediction and slants use its stored form.
  const double aperture_z_cm = axial_length(setup, horn);
  c.aperture_z_cm = aperture_z_cm;
  c.h = plane_check(c.predicted.h, h_plane_pattern(), tapered ? setup.in.thd : nan, c.et, setup.wl,
                    {sim.theta_deg, sim.h_db, sim.h_phase, aperture_z_cm}, rh);
  c.e = plane_check(c.predicted.e, e_plane_pattern(), tapered ? setup.in.ted : nan, c.et, setup.wl,
                    {sim.theta_deg, sim.e_db, sim.e_phase, aperture_z_cm}, re);
  return c;
}

}  // namespace zolv
