// What the modes of a horn of revolution do between its throat and its
// aperture, from its wall alone. A step from radius r1 to r2 launches TE11
// and TM11 of the wider guide in the ratio its mode matching gives: the
// TE1n and TM1n of both guides (one azimuthal order, y-polarised), the
// transverse E equal over the narrower guide's face and zero on the step's
// metal, the transverse H equal over that face, reflections and the
// evanescent modes' stored energy in; the two then travel each at its own
// propagation constant of the local radius, so the ratio at the aperture is
// the step's turned by the integral of beta_TE11 - beta_TM11 along the wall
// beyond the step. A corrugated wall is balanced (pure HE11) where its
// slots are as deep as the balanced depth of the radius there; away from
// it the HE11 field takes on an unbalanced part F J2, F to first order half
// the slots' normalised admittance, (p / w) cot(pi d / (2 d_b)) / 2.
#ifndef ZOLV_ANALYSIS_CIRCULAR_MODES_H_
#define ZOLV_ANALYSIS_CIRCULAR_MODES_H_

#include <complex>

#include "design/circular_horn.h"

namespace zolv {

// The modes a unit TE11 arriving in the narrower guide leaves at a step
// from r1 to r2 (>= r1) at wl, each of the aperture model's field on the
// axis (Ey 1/2 there, see circular_pattern.h), at the step's face: the
// wider guide's forward TE11 and TM11 and the narrower guide's reflected
// TE11. `narrow_modes` of the family are kept in the narrower guide and
// about r2 / r1 as many in the wider one, so both sides resolve the same
// least wavelength across (the mode matching's relative convergence).
struct StepModes {
  std::complex<double> te11, tm11, reflected;
};
inline constexpr int kStepModes = 40;
StepModes step_modes(double r1_cm, double r2_cm, double wl_cm, int narrow_modes = kStepModes);

// TM11 against TE11 just beyond a step from r1 to r2 at wl, both of the
// same field on the axis: step_modes' tm11 / te11, its phase the start of
// the phasing.
std::complex<double> step_tm11_ratio(double r1_cm, double r2_cm, double wl_cm);

// The propagation constant, rad/cm, of the mode of cut-off root `root` in
// a guide of radius r at wavelength wl; 0 at and below cut-off.
double mode_beta(double root, double radius_cm, double wl_cm);

// The phase, radians, that TE11 gains on TM11 along the wall from z0 to the
// aperture (both propagating; where TM11 is cut off it counts nothing).
double tm11_phase_slip(const CircularHorn& horn, double z0_cm, double wl_cm);

// The aperture's TM11 ratio of a dual-mode horn at wl: its step's ratio with
// the slip; 0 where TM11 does not propagate at the step. A horn without a
// step has none.
std::complex<double> tm11_ratio(const CircularHorn& horn, double wl_cm);

// The depth, cm, at which slots on a wall of radius r balance the hybrid
// mode at wl: a quarter wave, deepened at small radii (Zhang's fit,
// lambda / 4 exp(1 / (2.114 (k r)^1.134))).
double balanced_slot_depth(double radius_cm, double wl_cm);

// F of the aperture's field at wl, from the slot nearest the aperture;
// clamped to a magnitude of 1 (a smooth wall's TE11-like field).
std::complex<double> corrugation_departure(const CircularHorn& horn, double wl_cm);

}  // namespace zolv

#endif  // ZOLV_ANALYSIS_CIRCULAR_MODES_H_
