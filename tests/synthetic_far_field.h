// A far-field file in the layout of the engine's near-to-far-field
// transformation, written with HDF5 itself, for tests that read one.
#ifndef ZOLV_TESTS_SYNTHETIC_FAR_FIELD_H_
#define ZOLV_TESTS_SYNTHETIC_FAR_FIELD_H_

#include <hdf5.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace zolv {

// A file of |E| = amplitude(theta, phi) and P_rad = |E|^2 / (2 Z0), removed
// with the object; at `frequencies` frequencies f0, f1, ..., the k-th with
// the amplitude times k + 1.
class SyntheticFarField {
 public:
  // The angles come in degrees and amplitude is called with degrees, but the mesh is stored in
  // radians. All the writing happens here, and both HDF5 handles are closed before the constructor
  // returns, so bytes() reads a finished file.
  SyntheticFarField(const std::vector<double>& theta_deg, const std::vector<double>& phi_deg,
                    const std::function<double(double, double)>& amplitude, bool with_power = true,
                    int frequencies = 1) {
    // mkstemp replaces the X's in place, so the name has to be a writable array.
    char name[] = "/tmp/zolv_far_field_XXXXXX";
    const int fd = mkstemp(name);
    close(fd);
    path_ = name;
    const hid_t file = H5Fcreate(path_.c_str(), H5F_ACC_TRUNC, H5P_DEFAULT, H5P_DEFAULT);
    const hid_t lcpl = H5Pcreate(H5P_LINK_CREATE);
    // Without this, creating "/nf2ff/E_theta/FD/f0_real" would fail, because none of its parent
    // groups exist yet.
    H5Pset_create_intermediate_group(lcpl, 1);
    const double rad = std::numbers::pi / 180;
    std::vector<double> th, ph;
    for (double t : theta_deg) th.push_back(t * rad);
    for (double p : phi_deg) ph.push_back(p * rad);
    write(file, lcpl, "/Mesh/theta", th, {th.size()});
    write(file, lcpl, "/Mesh/phi", ph, {ph.size()});
    write(file, lcpl, "/Mesh/r", {1.0}, {1});
    for (int k = 0; k < frequencies; ++k) {
      std::vector<double> re, zero, power;
      // Phi is the outer loop and theta the inner one, to match the row-major dims {phi, theta}
      // below; swapping the loops would transpose the pattern.
      for (double p : phi_deg) {
        for (double t : theta_deg) {
          // The factor k + 1 scales the field, so the power grows with its square: amplitude 1 at
          // k = 1 gives e = 2 and a power of 4 / 753.46, about 0.0053.
          const double e = amplitude(t, p) * (k + 1);
          re.push_back(e);
          zero.push_back(0);
          power.push_back(e * e / (2 * 376.73));
        }
      }
      const std::vector<hsize_t> dims = {ph.size(), th.size()};
      const std::string f = "/FD/f" + std::to_string(k);
      write(file, lcpl, ("/nf2ff/E_theta" + f + "_real").c_str(), re, dims);
      write(file, lcpl, ("/nf2ff/E_theta" + f + "_imag").c_str(), zero, dims);
      write(file, lcpl, ("/nf2ff/E_phi" + f + "_real").c_str(), zero, dims);
      write(file, lcpl, ("/nf2ff/E_phi" + f + "_imag").c_str(), zero, dims);
      if (with_power) write(file, lcpl, ("/nf2ff/P_rad" + f).c_str(), power, dims);
    }
    H5Pclose(lcpl);
    H5Fclose(file);
  }
  ~SyntheticFarField() { unlink(path_.c_str()); }
  // The contents are returned by value, so they outlive the file even when called on a temporary.
  std::string bytes() const {
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  static void write(hid_t file, hid_t lcpl, const char* name, const std::vector<double>& data,
                    const std::vector<hsize_t>& dims) {
    const hid_t space = H5Screate_simple(static_cast<int>(dims.size()), dims.data(), nullptr);
    // The data set holds 32-bit floats while H5Dwrite is handed doubles; HDF5 converts them, so
    // values read back carry only single precision.
    const hid_t set = H5Dcreate2(file, name, H5T_IEEE_F32LE, space, lcpl, H5P_DEFAULT, H5P_DEFAULT);
    H5Dwrite(set, H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL, H5P_DEFAULT, data.data());
    H5Dclose(set);
    H5Sclose(space);
  }
  std::string path_;
};

}  // namespace zolv

#endif  // ZOLV_TESTS_SYNTHETIC_FAR_FIELD_H_
