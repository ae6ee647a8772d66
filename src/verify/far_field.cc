#include "verify/far_field.h"

#include <hdf5.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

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
  out->assign(static_cast<size_t>(std::max<hssize_t>(n, 0)), 0.0);
  const herr_t rc =
      n > 0 ? H5Dread(set, H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL, H5P_DEFAULT, out->data()) : -1;
  H5Sclose(space);
  H5Dclose(set);
  if (rc < 0) return Status::Error(std::string("cannot read ") + name);
  return Status();
}

bool has_path(hid_t file, const std::string& path) {
  // Checks each link of the path in turn, as H5Lexists needs its parents.
  for (size_t pos = path.find('/', 1);; pos = path.find('/', pos + 1)) {
    const std::string part = path.substr(0, pos);
    if (H5Lexists(file, part.c_str(), H5P_DEFAULT) <= 0) return false;
    if (pos == std::string::npos) return true;
  }
}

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
    for (double t : theta) field->theta_deg.push_back(t * 180 / std::numbers::pi);
    for (double p : phi) field->phi_deg.push_back(p * 180 / std::numbers::pi);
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

double quarter_directivity_dbi(const FarField& field) {
  const auto& th = field.theta_deg;
  const auto& ph = field.phi_deg;
  const double rad = std::numbers::pi / 180;
  // Trapezoid weights over both axes.
  auto weights = [&](const std::vector<double>& x) {
    std::vector<double> w(x.size(), 0.0);
    for (size_t k = 0; k + 1 < x.size(); ++k) {
      const double h = (x[k + 1] - x[k]) * rad / 2;
      w[k] += h;
      w[k + 1] += h;
    }
    return w;
  };
  const std::vector<double> wt = weights(th), wp = weights(ph);
  double power = 0, peak = 0;
  for (size_t j = 0; j < ph.size(); ++j) {
    for (size_t i = 0; i < th.size(); ++i) {
      const double p = field.p_rad[field.at(i, j)];
      power += p * std::sin(th[i] * rad) * wt[i] * wp[j];
      peak = std::max(peak, p);
    }
  }
  const double r2 = field.radius * field.radius;
  return 10 * std::log10(4 * std::numbers::pi * peak * r2 / (4 * power * r2));
}

double first_crossing(const std::vector<double>& deg, const std::vector<double>& db, double level) {
  for (size_t k = 1; k < db.size(); ++k) {
    if (db[k] <= level && db[k - 1] > level) {
      return deg[k - 1] + (deg[k] - deg[k - 1]) * (db[k - 1] - level) / (db[k - 1] - db[k]);
    }
  }
  return std::numeric_limits<double>::quiet_NaN();
}

std::vector<double> cut_phase(const FarField& field, size_t phi) {
  const size_t boresight = field.at(0, phi);
  const bool use_phi = std::abs(field.e_phi[boresight]) > std::abs(field.e_theta[boresight]);
  std::vector<double> phase;
  double previous = 0, unwrapped = 0;
  for (size_t t = 0; t < field.theta_deg.size(); ++t) {
    const size_t k = field.at(t, phi);
    const double p = std::arg(use_phi ? field.e_phi[k] : field.e_theta[k]);
    if (t > 0) unwrapped += std::remainder(p - previous, 2 * std::numbers::pi);
    previous = p;
    phase.push_back(unwrapped);
  }
  return phase;
}

double axial_phase_centre(const std::vector<double>& deg, const std::vector<double>& db,
                          const std::vector<double>& phase, double max_deg, double wavelength) {
  double sw = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  int n = 0;
  for (size_t k = 0; k < deg.size() && deg[k] <= max_deg; ++k) {
    const double w = std::pow(10.0, db[k] / 10);
    const double x = std::cos(deg[k] * std::numbers::pi / 180);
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
