/*
 * Searches for the formula gain whose classical optimum-gain horn reaches the wanted gain by the
 * aperture integral. Each pass designs a horn for the current formula gain, integrates its
 * aperture, and either accepts it or shifts the formula gain by the remaining miss. The run is
 * written only on acceptance, so a failure leaves it as it was.
 */
#include "analysis/exact_gain.h"

#include <cmath>

#include "analysis/aperture_pattern.h"
#include "base/shortest_text.h"
#include "base/to_float.h"

namespace zolv {

double optimum_integral_dbi(const OptimumGainHorn& h, double wl) {
  const PlaneValues hp{0, to_float(h.a), 0, to_float(h.rho_h)};
  const PlaneValues ep{0, to_float(h.b), 0, to_float(h.rho_e)};
  return aperture_directivity_dbi(aperture_pattern(aperture_horn(hp, ep, wl)));
}

Status solve_exact_gain(HornRun* run) {
  if (!run->gain_dbi) return Status::Error("not a gain run");
  const double wanted = *run->gain_dbi;
  double formula = wanted;
  for (int i = 0; i < 20; ++i) {
    const OptimumGainResult r = optimum_gain_horn(formula, run->setup.wl, run->in.a, run->in.b);
    if (!r.horn) {
      return Status::Error("no optimum-gain horn of formula gain " +
                           shortest_text(static_cast<float>(formula)) + " dBi on " +
                           run->guide_label + " on the way to the " +
                           shortest_text(*run->gain_dbi) + " dBi asked");
    }
    const double reached = optimum_integral_dbi(*r.horn, run->setup.wl);
    if (std::fabs(reached - wanted) < kExactGainDb) {
      run->optimum = r;
      run->exact_gain = HornRun::ExactGain{to_float(formula), to_float(reached)};
      return Status();
    }
    // If 15 dBi is asked and the horn reaches 14.7095, the next pass designs for 15.2905.
    formula += wanted - reached;
  }
  return Status::Error("the optimum-gain horn of " + shortest_text(*run->gain_dbi) +
                       " dBi by the aperture integral was not found");
}

}  // namespace zolv
