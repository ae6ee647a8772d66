// The simulated cuts of a run at F as a feed's pattern: the H plane, the 45
// degree plane where the run has it, and the E plane, the co-polar amplitude
// relative to boresight and its phase referred to the aperture centre (the
// far field's origin lies at the guide's end). The principal planes carry
// no cross-polar part (the model's symmetry makes it nil there); the 45
// degree plane carries its own, on the same reference.
#ifndef ZOLV_VERIFY_APERTURE_CUTS_H_
#define ZOLV_VERIFY_APERTURE_CUTS_H_

#include <complex>
#include <string>
#include <vector>

#include "verify/full_wave_run.h"

namespace zolv {

struct ApertureCut {
  std::string label;  // "H plane", "45 deg plane", "E plane"
  float phi = 0;      // degrees
  float start = 0;    // degrees
  float step = 0;     // degrees
  std::vector<float> amplitude;
  std::vector<double> phase;                // radians
  std::vector<std::complex<double>> cross;  // empty: none
};

// The cuts of `sim` at `freq_hz`, its aperture `aperture_z_cm` along the far
// field's axis.
std::vector<ApertureCut> aperture_cuts(const SimulatedHorn& sim, double aperture_z_cm,
                                       double freq_hz);

}  // namespace zolv

#endif  // ZOLV_VERIFY_APERTURE_CUTS_H_
