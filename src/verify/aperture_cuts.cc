/*
 * Turns the simulated decibel cuts and phases of one run into linear amplitudes with phases
 * re-referenced along the axis. One lambda converts a plane at a time, and the results go out in
 * order of phi: 0, then 45 where the run supplies it, then 90. The 45 degree plane is first
 * reduced from complex samples to the same decibel and phase form, so that it takes the same path.
 */
#include "verify/aperture_cuts.h"

#include <cmath>
#include <numbers>

#include "base/plane.h"
#include "tables/waveguides.h"

namespace zolv {

std::vector<ApertureCut> aperture_cuts(const SimulatedHorn& sim, double aperture_z_cm,
                                       double freq_hz) {
  const double wl_cm = kLightMetresPerSecond / freq_hz * 100;
  const double k = 2 * std::numbers::pi / wl_cm;
  const auto cut_of = [&](const char* label, float phi, const std::vector<double>& db,
                          const std::vector<double>& phase) {
    ApertureCut cut;
    cut.label = label;
    cut.phi = phi;
    cut.start = sim.theta_deg.empty() ? 0.0f : static_cast<float>(sim.theta_deg.front());
    // Only the first interval is kept as the step, so a cut describes its angles correctly only
    // when theta_deg is evenly spaced.
    cut.step =
        sim.theta_deg.size() > 1 ? static_cast<float>(sim.theta_deg[1] - sim.theta_deg[0]) : 0.0f;
    for (std::size_t i = 0; i < sim.theta_deg.size(); ++i) {
      const double theta = sim.theta_deg[i] / kDegreesPerRadian;
      cut.amplitude.push_back(static_cast<float>(std::pow(10.0, db[i] / 20)));
      // A source at the aperture adds k z cos(theta) about the model's origin.
      const double p = i < phase.size() ? phase[i] : 0.0;
      // The shift is zero on the axis, so the boresight phase stays as simulated. With a 3 cm
      // wavelength, an aperture at 6 cm and theta of 60 degrees, k z is 4 pi and the phase gains 2
      // pi.
      cut.phase.push_back(p - k * aperture_z_cm * (std::cos(theta) - 1));
    }
    return cut;
  };
  std::vector<ApertureCut> cuts = {cut_of("H plane", 0, sim.h_db, sim.h_phase)};
  if (sim.diagonal_co.size() == sim.theta_deg.size() &&
      sim.diagonal_cross.size() == sim.theta_deg.size()) {
    std::vector<double> db, phase;
    for (const std::complex<double>& co : sim.diagonal_co) {
      // A zero sample becomes minus infinity here and returns to amplitude 0 in cut_of.
      db.push_back(20 * std::log10(std::abs(co)));
      phase.push_back(std::arg(co));
    }
    ApertureCut diagonal = cut_of("45 deg plane", 45, db, phase);
    for (std::size_t i = 0; i < sim.theta_deg.size(); ++i) {
      // The co-polar part's turn from the model's origin to the aperture.
      const double turn = diagonal.phase[i] - phase[i];
      // The factor has unit magnitude, so the cross-polar level is kept and only its phase moves.
      diagonal.cross.push_back(sim.diagonal_cross[i] * std::polar(1.0, turn));
    }
    cuts.push_back(diagonal);
  }
  cuts.push_back(cut_of("E plane", 90, sim.e_db, sim.e_phase));
  return cuts;
}

}  // namespace zolv
