// The same horn run on neighbouring meshes. A staircase model's levels move
// with where its cell lines fall: between lambda/28 and lambda/32 the E level
// at the design angle of the WR90 example's S = 0.2 horn spread over 0.51 dB,
// that of its wide-angle horn over 0.50 dB, and no placement of the lines
// tried (walls a whole number of cells thick, the near-field box on lines,
// nearer or with its back face, more air, a throat as coarse as the rest)
// held it within 0.2 dB. So a run to be read to tenths of a dB measures its
// own spread: the horn again at N - kSpreadStep and N + kSpreadStep.
#ifndef ZOLV_VERIFY_MESH_SPREAD_H_
#define ZOLV_VERIFY_MESH_SPREAD_H_

#include <array>
#include <vector>

#include "verify/horn_check.h"

namespace zolv {

inline constexpr double kSpreadStep = 2;

// The meshes of a spread about `n`, ascending, `n` in the middle.
std::array<double, 3> spread_meshes(double n);

// One run's figures at F.
struct MeshFigures {
  double cells_per_wavelength = 0;
  double cells = 0;
  double seconds = 0;                       // the run's, engine and far field
  double h_level_db = 0, e_level_db = 0;    // at the design angles
  double h_taper_deg = 0, e_taper_deg = 0;  // NaN where the cut never falls to the taper
  double directivity_dbi = 0;
  double s11_db = 0;
};

// From the run's check: its planes at F and the simulated horn.
MeshFigures mesh_figures(double cells_per_wavelength, double cells, const PlaneCheck& h,
                         const PlaneCheck& e, const SimulatedHorn& sim);

// Lowest and highest of one figure over the runs; both NaN when any run has
// none, as a crossing found on one mesh and missed on another has no range.
struct FigureRange {
  double low = 0, high = 0;
};
FigureRange figure_range(const std::vector<MeshFigures>& runs, double MeshFigures::*figure);

}  // namespace zolv

#endif  // ZOLV_VERIFY_MESH_SPREAD_H_
