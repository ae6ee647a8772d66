// The designed horn beside its full-wave run: per plane the predicted and the
// simulated level at the design angle and the angles at which each reaches
// the wanted edge taper, the directivity against the predicted gain, the
// predicted phase centres and the match at the port. A plain result; the
// command lays it out.
#ifndef ZOLV_VERIFY_HORN_CHECK_H_
#define ZOLV_VERIFY_HORN_CHECK_H_

#include "analysis/radiation_pattern.h"
#include "design/horn_design.h"
#include "verify/full_wave_run.h"
#include "verify/horn_model.h"

namespace zolv {

inline constexpr double kNearTaperDb = 1;
// A run without a taper (the optimum-gain horn) is checked at the angles where
// the prediction falls this far.
inline constexpr float kUntaperedCheckDb = 10;

struct PlaneCheck {
  Plane plane = Plane::kH;
  float design_deg = 0;            // the angle of the wanted taper
  float predicted_at_design = 0;   // dB, as the tables give it; NaN where they give none
  double simulated_at_design = 0;  // dB
  double predicted_taper_deg = 0;  // first angle at -ET; NaN if none on the tables
  double simulated_taper_deg = 0;  // NaN if the cut never falls that far
  // First angle at which the simulated cut comes within kNearTaperDb of -ET.
  // Far below the crossing, the cut runs along the taper level and tenths of
  // a dB move the crossing by degrees.
  double simulated_near_taper_deg = 0;   // NaN if it never does
  std::optional<float> phase_centre_cm;  // predicted displacement Lp; none above the tables
  // The same displacement behind the aperture from the simulated phase,
  // fitted from boresight to the design angle; NaN without a phase.
  double simulated_phase_centre_cm = 0;
};

struct HornCheck {
  double aperture_z_cm = 0;  // where the aperture lies on the far field's axis
  float et = 0;
  float gain = 0;   // predicted, dB
  HornRecord horn;  // as listed
  PlaneCheck h, e;
  RadiationPattern predicted;  // 0.5 degree steps
  SimulatedHorn simulated;
};

// The check at the design angles of `setup`'s taper; for a setup without one
// (in.et 0), at the predicted kUntaperedCheckDb angles.
HornCheck check_horn(const DesignSetup& setup, const HornRecord& horn, const SimulatedHorn& sim);

}  // namespace zolv

#endif  // ZOLV_VERIFY_HORN_CHECK_H_
