// The far field of a horn of revolution by the radiation integral of its
// aperture field, linearly polarised along y. The field of the families is
//   E_y = c0(rho) - c2(rho) cos 2phi',  E_x = c2(rho) sin 2phi',
// TE11 (conical): c0 = J0(x' rho / a) / 2, c2 = J2(x' rho / a) / 2, x' = 1.84118;
// TM11 (the dual-mode horn's second mode, added times its ratio alpha to
// TE11, both of the same field on the axis): c0 = J0(x rho / a) / 2,
// c2 = -J2(x rho / a) / 2, x = 3.83171; the hybrid HE11 (corrugated):
// c0 = J0(2.40483 rho / a), c2 = F J2(2.40483 rho / a), F zero when the
// slots balance it (see corrugation_departure). Each point of the aperture
// lags by the true path from the flare's apex, sqrt(R^2 + rho^2) - R, R the
// apex's axial distance; an element is Huygens's, (1 + cos theta) / 2. With
// C_m(s) = int_0^a c_m(rho) J_m(k rho s) q(rho) rho drho at s = sin theta,
// the field in Ludwig's third definition (co-polar reference along y) is
//   co = H (C0 + C2 cos 2phi),  cross = -H C2 sin 2phi,
// exactly, phi from the H plane (x). C0 and C2 are tabulated against the
// sine as the pyramidal horn's sides are and read by the same interpolation,
// so the cuts, the cut file and the dish read a circular horn through
// AperturePattern unchanged. Phase referred to the aperture centre, field
// 1 on the axis. All in double.
#ifndef ZOLV_ANALYSIS_CIRCULAR_PATTERN_H_
#define ZOLV_ANALYSIS_CIRCULAR_PATTERN_H_

#include <complex>
#include <limits>

#include "analysis/aperture_pattern.h"
#include "design/circular_horn.h"

namespace zolv {

struct CircularAperture {
  HornFamily family = HornFamily::kConical;
  double radius_cm = 0;
  // The apex's axial distance behind the aperture; infinity: in phase.
  double apex_cm = std::numeric_limits<double>::infinity();
  double wl_cm = 0;
  std::complex<double> tm11_ratio;  // dual-mode: alpha at the aperture
  std::complex<double> hybrid_f;    // corrugated: F, the unbalanced part
};

// The aperture of a designed horn at wl: its radius, the apex of its
// flare, and the mode ratios the design holds at that wavelength.
CircularAperture circular_aperture(const CircularHorn& horn, double wl_cm);

// The aperture's two integrals, tabulated (AperturePattern::c0 and c2).
AperturePattern circular_pattern(const CircularAperture& aperture);

// The field of a tabulated circular pattern (horn_field calls it).
HornField circular_horn_field(const AperturePattern& p, double theta, double phi);

// The same field integrated afresh at one direction, for the solvers that
// need a few directions only; within 1e-4 of the tabulated one.
HornField circular_field_at(const CircularAperture& aperture, double theta, double phi);

// The peak cross-polar level of the 45-degree plane (where it is highest)
// against the axis, from the axis to 90 degrees every half degree, dB;
// -300 when there is none.
double circular_cross_peak_db(const CircularAperture& aperture);

// 4 pi |co(0)|^2 over the power in all directions (its phi average is
// exactly H^2 (|C0|^2 + |C2|^2)), dBi.
double circular_directivity_dbi(const AperturePattern& p);

// The aperture efficiency of aperture theory, D / (k a)^2 with
// D = 8 pi^2 |int c0 q rho drho|^2 / int (|c0|^2 + |c2|^2) rho drho (lengths
// in wavelengths): the element's own pattern left out, which the sphere's
// directivity approaches as the aperture grows.
double circular_aperture_efficiency(const CircularAperture& aperture);

// The phase centre of a plane (phi, radians): the distance behind the
// aperture of the point whose spherical wave best fits the co-polar phase,
// weighted by the power, from the axis to `cone` radians; and its limit on
// the axis (the phase's curvature there). Cm, positive behind.
struct CircularPhaseCentre {
  double fit_cm = 0;
  double axis_cm = 0;
};
CircularPhaseCentre circular_phase_centre(const CircularAperture& aperture, double phi,
                                          double cone);

}  // namespace zolv

#endif  // ZOLV_ANALYSIS_CIRCULAR_PATTERN_H_
