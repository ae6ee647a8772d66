// Built-in gain-loss and phase-centre tables of the two principal planes.
// Every value is the float nearest to its tabulated decimal figure.
#ifndef ZOLV_TABLES_HORN_TABLES_H_
#define ZOLV_TABLES_HORN_TABLES_H_

#include <array>

namespace zolv {

// Loss of gain (dB) caused by the phase error s of one plane; s = 0.05 to 1.0.
struct GainLossTable {
  std::array<float, 20> s;
  std::array<float, 20> loss;
};

// Phase-centre displacement divided by the slant length, against s.
// `count` pairs are used (14 in the H plane, 9 in the E plane).
struct PhaseCentreTable {
  std::array<float, 14> s;
  std::array<float, 14> ratio;
  int count;
};

const GainLossTable& h_plane_gain_loss();
const GainLossTable& e_plane_gain_loss();
const PhaseCentreTable& h_plane_phase_centre();
const PhaseCentreTable& e_plane_phase_centre();

}  // namespace zolv

#endif  // ZOLV_TABLES_HORN_TABLES_H_
