// The far field the near-field transformation writes (HDF5: /Mesh/theta and
// /Mesh/phi in radians, /Mesh/r, and per field /nf2ff/<name>/FD/f0 as
// [phi][theta]), and what the check takes from it: the principal cuts
// relative to boresight, and the directivity.
#ifndef ZOLV_VERIFY_FAR_FIELD_H_
#define ZOLV_VERIFY_FAR_FIELD_H_

#include <complex>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace zolv {

struct FarField {
  std::vector<double> theta_deg;
  std::vector<double> phi_deg;
  double radius = 0;                          // m
  std::vector<std::complex<double>> e_theta;  // [phi][theta]
  std::vector<std::complex<double>> e_phi;
  std::vector<double> p_rad;  // W/m^2

  size_t at(size_t theta, size_t phi) const { return phi * theta_deg.size() + theta; }
};

// From the bytes of a far-field file, its `frequency`th frequency (f0, f1, ...
// in the order the transformation was asked them); `name` names it in the
// messages.
Status read_far_field(std::string_view bytes, const std::string& name, FarField* field,
                      std::size_t frequency = 0);

// |E| along theta at phi column `phi`, in dB relative to theta = 0 (the first
// theta, which must be 0).
std::vector<double> cut_db(const FarField& field, size_t phi);

// Directivity, dBi, of a horn symmetric about both principal planes from a
// grid over theta 0..180 and phi 0..90 (a quarter of the sphere): the
// radiated power is four times that quarter's.
double quarter_directivity_dbi(const FarField& field);

// First angle at which `db` (over ascending `deg`) falls to `level`, linearly
// interpolated; NaN when it never does.
double first_crossing(const std::vector<double>& deg, const std::vector<double>& db, double level);

// Phase, radians, along theta at phi column `phi` of the component that is
// the stronger at boresight (the co-polar one in a principal plane),
// unwrapped from theta = 0 on.
std::vector<double> cut_phase(const FarField& field, size_t phi);

// The point on the axis whose spherical wave best fits `phase` from 0 to
// `max_deg`: its z in the units of `wavelength`, from the origin of the far
// field. A source at z adds k z cos(theta) to the phase; the fit is least
// squares with a free constant, weighted by the power in `db`. NaN when
// fewer than three angles lie in the range.
double axial_phase_centre(const std::vector<double>& deg, const std::vector<double>& db,
                          const std::vector<double>& phase, double max_deg, double wavelength);

}  // namespace zolv

#endif  // ZOLV_VERIFY_FAR_FIELD_H_
