// The engine played in-process (fake_processes.h) from what a run of it
// leaves: openEMS says the lines of a run that ends at -54.26 dB after time
// step 1698, a few seconds apart, and leaves the port's signals; nf2ff leaves
// the far field its XML names. The far fields are written with HDF5, as the
// engine's are.
#ifndef ZOLV_TESTS_CANNED_ENGINE_H_
#define ZOLV_TESTS_CANNED_ENGINE_H_

#include <functional>
#include <string>

#include "fake_processes.h"

namespace zolv {

// The files of one run.
struct CannedRun {
  std::string cuts, sphere;      // cuts.h5, sphere.h5
  std::string port_ut, port_it;  // the port's voltage and current
};

// A run whose far field is `amplitude(theta, phi)`: the cuts at phi 0 and
// 90 (and 45 with `diagonal`, all of it E_theta: as much cross-polar as
// co-polar there), the sphere's phi in steps of `phi_step` degrees, at
// `frequencies` frequencies (SyntheticFarField's); the port's signals a
// pulse into a matched load.
CannedRun canned_run(const std::function<double(double, double)>& amplitude, int phi_step,
                     int frequencies = 1, bool diagonal = false);

// openEMS and nf2ff on `processes`, leaving `run`'s files in their folder;
// `first` plays as openEMS starts, and a stop it takes ends openEMS there.
void install_canned_engine(FakeProcesses& processes, const CannedRun& run,
                           const FakeProgram& first = {});

}  // namespace zolv

#endif  // ZOLV_TESTS_CANNED_ENGINE_H_
