// The gain an optimum-gain pyramidal horn truly reaches, by the radiation
// integral of its aperture with the true phase (analysis/aperture_pattern.h),
// and the horn of the same method that reaches the gain asked: `--gain G
// --exact`. The classical horn of formula gain G' falls short of G' by some
// tenths of a decibel; G' is raised by the shortfall until the integral's
// gain is G within kExactGainDb.
#ifndef ZOLV_ANALYSIS_EXACT_GAIN_H_
#define ZOLV_ANALYSIS_EXACT_GAIN_H_

#include "base/status.h"
#include "design/horn_run.h"
#include "design/optimum_gain.h"

namespace zolv {

inline constexpr double kExactGainDb = 0.01;

// The aperture integral's directivity of the horn at wavelength wl (cm), dBi.
double optimum_integral_dbi(const OptimumGainHorn& horn, double wl);

// A gain run's horn replaced by the one whose integral reaches its gain;
// run->exact_gain says with what formula gain. A failure when the method
// has no horn on the way.
Status solve_exact_gain(HornRun* run);

}  // namespace zolv

#endif  // ZOLV_ANALYSIS_EXACT_GAIN_H_
