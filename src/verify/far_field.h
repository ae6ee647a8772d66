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

// The directions over which the radiated power is summed: Gauss-Legendre
// nodes in cos(theta) over 0 to 180 degrees, ascending in theta, and equal
// steps over phi 0 to 90 (a quarter of the sphere: the horn is symmetric
// about both principal planes). The power pattern of sources within a sphere
// of radius R holds spherical harmonics up to degree about 2 k R; n nodes in
// theta sum the part even in phi exactly up to degree 2 n - 1, and m steps
// over the quarter (4 m round the circle) the orders below 4 m: so n = kR and
// m = kR / 2, each with a margin, up to 91 nodes and 30 steps. `k_radius` is
// k R.
struct PowerGrid {
  std::vector<double> theta_deg, phi_deg;
};
PowerGrid power_grid(double k_radius);

// Nodes ascending on [-1, 1] and their weights.
void gauss_legendre(int n, std::vector<double>* nodes, std::vector<double>* weights);

// The power over the whole sphere, P_rad r^2 summed (W), from a far field
// over theta 0 to 180 and phi 0 to 90: on a power_grid by its Gauss weights,
// on another grid (a run of an earlier version) by the trapezoid rule.
double sphere_power(const FarField& field);

// Directivity, dBi: 4 pi times the most P_rad r^2 of `peak` (the cuts, whose
// theta start on the axis) over the sphere's `power`.
double directivity_dbi(const FarField& peak, double power);

// Phase, radians, along theta at phi column `phi` of the component that is
// the stronger at boresight (the co-polar one in a principal plane),
// unwrapped from theta = 0 on.
std::vector<double> cut_phase(const FarField& field, size_t phi);

// The field along theta at phi column `phi` in Ludwig's third definition for
// a source polarised along y (the guide's E): co = E_theta sin(phi) + E_phi
// cos(phi), cross = E_theta cos(phi) - E_phi sin(phi); both divided by the
// co-polar field at theta = 0 (the first theta), so that it is 1 there.
// Empty when the field has no such column.
struct PolarCut {
  std::vector<std::complex<double>> co, cross;
};
PolarCut polar_cut(const FarField& field, size_t phi);

// The point on the axis whose spherical wave best fits `phase` from 0 to
// `max_deg`: its z in the units of `wavelength`, from the origin of the far
// field. A source at z adds k z cos(theta) to the phase; the fit is least
// squares with a free constant, weighted by the power in `db`. NaN when
// fewer than three angles lie in the range.
double axial_phase_centre(const std::vector<double>& deg, const std::vector<double>& db,
                          const std::vector<double>& phase, double max_deg, double wavelength);

}  // namespace zolv

#endif  // ZOLV_VERIFY_FAR_FIELD_H_
