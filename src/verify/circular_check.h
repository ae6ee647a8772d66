// A designed horn of revolution beside its full-wave run: per plane the
// predicted (aperture integral, analysis/circular_pattern.h) and simulated
// level at the design angle (a gain run: where the H plane's prediction
// falls kUntaperedCheckDb) and the angles at which each reaches the taper,
// the phase centres; the 45-degree plane's peak cross-polar both ways; the
// directivity; and the verdict by the same rule as the pyramidal horn's. The
// mesh's reach is the one measured on pyramidal horns: no study of round
// horns' meshes exists, so the verdict holds as far as that carries over.
#ifndef ZOLV_VERIFY_CIRCULAR_CHECK_H_
#define ZOLV_VERIFY_CIRCULAR_CHECK_H_

#include <vector>

#include "analysis/circular_design.h"
#include "verify/full_wave_run.h"
#include "verify/horn_check.h"
#include "verify/horn_model.h"
#include "verify/verdict.h"

namespace zolv {

struct CircularCheck {
  double et_db = 0;  // the taper checked: the design's, or kUntaperedCheckDb
  PlaneCheck h, e;
  // The 45-degree plane's cross-polar at its peak from the axis to 90
  // degrees, dB against the co-polar field on the axis, and where; NaN where
  // there is none (the balanced hybrid mode, or a far field of the principal
  // planes alone).
  double predicted_cross_db = 0, predicted_cross_deg = 0;
  double simulated_cross_db = 0, simulated_cross_deg = 0;
  double predicted_directivity_dbi = 0;
  CheckVerdict verdict;
  // The predicted co-polar cuts (circular_horn_field), dB against the axis,
  // every half degree from 0 to 90; empty at a band frequency.
  std::vector<double> predicted_deg, predicted_h_db, predicted_e_db;
  SimulatedHorn simulated;
};

CircularCheck check_circular_horn(const CircularDesign& design, const SimulatedHorn& sim,
                                  const MeshReach& reach);

// The run at a band frequency beside `predicted`, circular_band's point
// there: the levels at the design angle and the cross-polar peak; the
// prediction's taper angles, phase centres and directivity are NaN, the
// verdict none.
CircularCheck check_circular_band_point(const CircularDesign& design,
                                        const CircularBandPoint& predicted,
                                        const SimulatedHorn& sim);

}  // namespace zolv

#endif  // ZOLV_VERIFY_CIRCULAR_CHECK_H_
