#include "verify/far_field.h"

#include <hdf5.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "base/plane.h"

namespace zolv {
namespace {

// Reads a whole dataset as doubles; the file's own type is converted.
Status read_doubles(hid_t file, const char* name, std::vector<double>* out) {
  if (H5Lexists(file, name, H5P_DEFAULT) <= 0) {
    // Intermediate groups may be missing too; H5Lexists then fails on them.
    return Status::Error(std::string("far-field file has no ") + name);
  }
  const hid_t set = H5Dopen2(file, name, H5P_DEFAULT);
  if (set < 0) return Status::Error(std::string("cannot open ") + name);
  const hid_t space = H5Dget_space(set);
  const hssize_t n = H5Sget_simple_extent_npoints(space);
  // The point count is negative when HDF5 fails; clamping it keeps the cast from asking for a huge
  // vector. An empty dataset then counts as a failed read, and both handles are closed before any
  // error returns.
  out->assign(static_cast<size_t>(std::max<hssize_t>(n, 0)), 0.0);
  const herr_t rc =
      n > 0 ? H5Dread(set, H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL, H5P_DEFAULT, out->data()) : -1;
  H5Sclose(space);
  H5Dclose(set);
  if (rc < 0) return Status::Error(std::string("cannot read ") + name);
  return Status();
}

// The path must begin with a slash, since the search starts at 1 to skip an empty first part.
// "/Mesh/theta" is checked as "/Mesh", then whole, because substr with npos takes everything.
bool has_path(hid_t file, const std::string& path) {
  // Checks each link of the path in turn, as H5Lexists needs its parents.
  for (size_t pos = path.find('/', 1);; pos = path.find('/', pos + 1)) {
    const std::string part = path.substr(0, pos);
    if (H5Lexists(file, part.c_str(), H5P_DEFAULT) <= 0) return false;
    if (pos == std::string::npos) return true;
  }
}

// The two parts are stored as separate real datasets. The output is touched only once both have
// the expected size, so a mismatch leaves it as it was.
Status read_complex(hid_t file, const std::string& base, size_t count,
                    std::vector<std::complex<double>>* out) {
  std::vector<double> re, im;
  ZOLV_RETURN_IF_ERROR(read_doubles(file, (base + "_real").c_str(), &re));
  ZOLV_RETURN_IF_ERROR(read_doubles(file, (base + "_imag").c_str(), &im));
  if (re.size() != count || im.size() != count) {
    return Status::Error("far-field " + base + " does not match the angle grid");
  }
  out->resize(count);
  for (size_t k = 0; k < count; ++k) (*out)[k] = {re[k], im[k]};
  return Status();
}

}  // namespace

Status read_far_field(std::string_view bytes, const std::string& name, FarField* field,
                      std::size_t frequency) {
  const std::string f = "/FD/f" + std::to_string(frequency);
  const std::string e_theta = "/nf2ff/E_theta" + f;
  const std::string e_phi = "/nf2ff/E_phi" + f;
  const std::string p_rad = "/nf2ff/P_rad" + f;
  H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);  // errors come back as values
  // The file's bytes as an in-memory file: HDF5 copies them and touches no disk.
  const hid_t access = H5Pcreate(H5P_FILE_ACCESS);
  H5Pset_fapl_core(access, 1 << 16, 0);
  std::string image(bytes);
  const bool set = !image.empty() && H5Pset_file_image(access, image.data(), image.size()) >= 0;
  const hid_t file = set ? H5Fopen(name.c_str(), H5F_ACC_RDONLY, access) : -1;
  H5Pclose(access);
  if (file < 0) return Status::Error(name + " is not a far-field file");
  Status st = [&]() -> Status {
    for (const std::string& p :
         {std::string("/Mesh/theta"), std::string("/Mesh/phi"), std::string("/Mesh/r"),
          e_theta + "_real", e_phi + "_real", p_rad}) {
      if (!has_path(file, p)) return Status::Error(name + " has no " + std::string(p));
    }
    std::vector<double> theta, phi, r;
    ZOLV_RETURN_IF_ERROR(read_doubles(file, "/Mesh/theta", &theta));
    ZOLV_RETURN_IF_ERROR(read_doubles(file, "/Mesh/phi", &phi));
    ZOLV_RETURN_IF_ERROR(read_doubles(file, "/Mesh/r", &r));
    if (theta.empty() || phi.empty() || r.empty()) return Status::Error(name + " has no angles");
    field->theta_deg.clear();
    field->phi_deg.clear();
    for (double t : theta) field->theta_deg.push_back(t * kDegreesPerRadian);
    for (double p : phi) field->phi_deg.push_back(p * kDegreesPerRadian);
    field->radius = r[0];
    const size_t count = theta.size() * phi.size();
    ZOLV_RETURN_IF_ERROR(read_complex(file, e_theta, count, &field->e_theta));
    ZOLV_RETURN_IF_ERROR(read_complex(file, e_phi, count, &field->e_phi));
    ZOLV_RETURN_IF_ERROR(read_doubles(file, p_rad.c_str(), &field->p_rad));
    if (field->p_rad.size() != count)
      return Status::Error(name + ": P_rad does not match the grid");
    return Status();
  }();
  H5Fclose(file);
  return st;
}

// Levels are relative to theta index 0, not to the peak, so a pattern that is stronger off axis
// gives positive values. Half the boresight field gives about -6.02 dB.
std::vector<double> cut_db(const FarField& field, size_t phi) {
  std::vector<double> db;
  auto mag = [&](size_t t) {
    const size_t k = field.at(t, phi);
    return std::sqrt(std::norm(field.e_theta[k]) + std::norm(field.e_phi[k]));
  };
  const double ref = mag(0);
  for (size_t t = 0; t < field.theta_deg.size(); ++t) db.push_back(20 * std::log10(mag(t) / ref));
  return db;
}

PowerGrid power_grid(double k_radius) {
  // A line source as long as the sphere is wide, the richest pattern such
  // sources make, comes out within 1e-4 dB at k R = 20 with these margins
  // (0.002 dB with two phi steps fewer).
  // A long horn's box holds mostly air and weakly lit outer walls: the grid
  // stops at the 91 by 31 directions whose trapezoid rule earlier versions
  // summed every horn with (its Gauss nodes reach twice the degree).
  constexpr int kMostTheta = 91, kMostPhiSteps = 30;
  const int n = std::min(static_cast<int>(std::ceil(k_radius)) + 6, kMostTheta);
  const int m = std::min(static_cast<int>(std::ceil(k_radius / 2)) + 3, kMostPhiSteps);
  PowerGrid g;
  std::vector<double> x, w;
  gauss_legendre(n, &x, &w);
  // Ascending theta: descending cos(theta).
  for (auto it = x.rbegin(); it != x.rend(); ++it) {
    g.theta_deg.push_back(std::acos(*it) * kDegreesPerRadian);
  }
  for (int k = 0; k <= m; ++k) g.phi_deg.push_back(90.0 * k / m);
  return g;
}

// Nodes come out ascending on [-1, 1] with weights that sum to 2, for n of at least 1. For n = 2
// they are about -0.577 and 0.577, each with weight 1.
void gauss_legendre(int n, std::vector<double>* nodes, std::vector<double>* weights) {
  nodes->assign(static_cast<size_t>(n), 0.0);
  weights->assign(static_cast<size_t>(n), 0.0);
  for (int i = 0; i < n; ++i) {
    // Newton's method on P_n from the classic first guess; the roots come
    // out descending, so each is stored from the far end.
    double x = std::cos(std::numbers::pi * (i + 0.75) / (n + 0.5));
    double dp = 1;
    for (int iteration = 0; iteration < 100; ++iteration) {
      double p0 = 1, p1 = x;
      // The three-term recurrence leaves P_n in p1 and P_(n-1) in p0, which together give the
      // derivative without a second pass.
      for (int k = 2; k <= n; ++k) {
        const double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
        p0 = p1;
        p1 = p2;
      }
      dp = n * (x * p1 - p0) / (x * x - 1);
      const double step = p1 / dp;
      x -= step;
      if (std::abs(step) < 1e-15) break;
    }
    const auto at = static_cast<size_t>(n - 1 - i);
    (*nodes)[at] = x;
    (*weights)[at] = 2 / ((1 - x * x) * dp * dp);
  }
}

double sphere_power(const FarField& field) {
  const double rad = 1 / kDegreesPerRadian;
  // Trapezoid weights over an axis, radians.
  const auto trapezoid = [rad](const std::vector<double>& deg) {
    std::vector<double> w(deg.size(), 0.0);
    for (size_t k = 0; k + 1 < deg.size(); ++k) {
      const double h = (deg[k + 1] - deg[k]) * rad / 2;
      w[k] += h;
      w[k + 1] += h;
    }
    return w;
  };
  const size_t n = field.theta_deg.size();
  std::vector<double> x, gauss;
  gauss_legendre(static_cast<int>(n), &x, &gauss);
  // The file holds its angles as it was asked them, to a float's digits.
  constexpr double kSameDeg = 1e-3;
  bool on_nodes = true;
  for (size_t i = 0; i < n && on_nodes; ++i) {
    on_nodes = std::abs(std::acos(x[n - 1 - i]) / rad - field.theta_deg[i]) < kSameDeg;
  }
  // Weights in d(cos theta): the Gauss ones, or the trapezoid's times sin.
  std::vector<double> wt(n);
  const std::vector<double> steps = trapezoid(field.theta_deg);
  for (size_t i = 0; i < n; ++i) {
    wt[i] = on_nodes ? gauss[n - 1 - i] : steps[i] * std::sin(field.theta_deg[i] * rad);
  }
  const std::vector<double> wp = trapezoid(field.phi_deg);
  double power = 0;
  for (size_t j = 0; j < wp.size(); ++j) {
    for (size_t i = 0; i < n; ++i) power += field.p_rad[field.at(i, j)] * wt[i] * wp[j];
  }
  return 4 * power * field.radius * field.radius;
}

// The peak may come from another grid than the power, since its own radius scales it. Only sampled
// directions count, so a maximum between samples is missed. A uniform density p gives 4 pi p r^2
// of power and thus 0 dBi.
double directivity_dbi(const FarField& peak, double power) {
  double most = 0;
  for (double p : peak.p_rad) most = std::max(most, p);
  return 10 * std::log10(4 * std::numbers::pi * most * peak.radius * peak.radius / power);
}

std::vector<double> cut_phase(const FarField& field, size_t phi) {
  const size_t boresight = field.at(0, phi);
  // The component is chosen once, at boresight, and kept for the whole cut; switching midway would
  // add a phase jump.
  const bool use_phi = std::abs(field.e_phi[boresight]) > std::abs(field.e_theta[boresight]);
  std::vector<double> phase;
  double previous = 0, unwrapped = 0;
  for (size_t t = 0; t < field.theta_deg.size(); ++t) {
    const size_t k = field.at(t, phi);
    const double p = std::arg(use_phi ? field.e_phi[k] : field.e_theta[k]);
    // The remainder takes the shortest way round: from 3.0 to -3.0 rad adds about 0.283, not -6.
    // Samples must be close enough that the true phase moves less than half a turn between them.
    if (t > 0) unwrapped += std::remainder(p - previous, 2 * std::numbers::pi);
    previous = p;
    phase.push_back(unwrapped);
  }
  return phase;
}

PolarCut polar_cut(const FarField& field, size_t phi) {
  if (phi >= field.phi_deg.size()) return {};
  const double p = field.phi_deg[phi] / kDegreesPerRadian;
  const double s = std::sin(p), c = std::cos(p);
  PolarCut cut;
  for (size_t t = 0; t < field.theta_deg.size(); ++t) {
    const size_t k = field.at(t, phi);
    cut.co.push_back(field.e_theta[k] * s + field.e_phi[k] * c);
    cut.cross.push_back(field.e_theta[k] * c - field.e_phi[k] * s);
  }
  if (!cut.co.empty() && std::abs(cut.co.front()) > 0) {
    const std::complex<double> ref = cut.co.front();
    for (std::complex<double>& v : cut.co) v /= ref;
    for (std::complex<double>& v : cut.cross) v /= ref;
  }
  return cut;
}

double axial_phase_centre(const std::vector<double>& deg, const std::vector<double>& db,
                          const std::vector<double>& phase, double max_deg, double wavelength) {
  double sw = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  int n = 0;
  for (size_t k = 0; k < deg.size() && deg[k] <= max_deg; ++k) {
    const double w = std::pow(10.0, db[k] / 10);
    const double x = std::cos(deg[k] / kDegreesPerRadian);
    sw += w;
    sx += w * x;
    sy += w * phase[k];
    sxx += w * x * x;
    sxy += w * x * phase[k];
    ++n;
  }
  if (n < 3) return std::numeric_limits<double>::quiet_NaN();
  const double slope = (sw * sxy - sx * sy) / (sw * sxx - sx * sx);
  return slope * wavelength / (2 * std::numbers::pi);
}

}  // namespace zolv
