// Built-in gain-loss and phase-centre tables of the two principal planes.
// Every value is the float nearest to its tabulated decimal figure.
#ifndef ZOLV_TABLES_HORN_TABLES_H_
#define ZOLV_TABLES_HORN_TABLES_H_

#include <array>
#include <span>

namespace zolv {

// Loss of gain (dB) caused by the phase error s of one plane; s = 0.05 to 1.0.
struct GainLossTable {
  std::array<float, 20> s;
  std::array<float, 20> loss;
};

// Phase-centre displacement divided by the slant length, against s: 14
// pairs in the H plane (s = 0 to 0.52), 9 in the E plane (s = 0 to 0.32).
struct PhaseCentreTable {
  std::span<const float> s;
  std::span<const float> ratio;
};

const GainLossTable& h_plane_gain_loss();
const GainLossTable& e_plane_gain_loss();
const PhaseCentreTable& h_plane_phase_centre();
const PhaseCentreTable& e_plane_phase_centre();

}  // namespace zolv

#endif  // ZOLV_TABLES_HORN_TABLES_H_
