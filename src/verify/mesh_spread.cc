/*
 * Picks the mesh densities of a spread, gathers a run's results into one record, and reduces a
 * chosen field of such records to its range.
 */
#include "verify/mesh_spread.h"

#include <algorithm>
#include <cmath>

namespace zolv {

std::array<double, 3> spread_meshes(double n) { return {n - kSpreadStep, n, n + kSpreadStep}; }

MeshFigures mesh_figures(double cells_per_wavelength, double cells, const PlaneCheck& h,
                         const PlaneCheck& e, const SimulatedHorn& sim) {
  MeshFigures f;
  f.cells_per_wavelength = cells_per_wavelength;
  f.cells = cells;
  f.seconds = sim.total_seconds;
  f.h_level_db = h.simulated_at_design;
  f.e_level_db = e.simulated_at_design;
  f.h_taper_deg = h.simulated_taper_deg;
  f.e_taper_deg = e.simulated_taper_deg;
  f.directivity_dbi = sim.directivity_dbi;
  f.s11_db = sim.s11_db;
  return f;
}

FigureRange figure_range(const std::vector<MeshFigures>& runs, double MeshFigures::*figure) {
  if (runs.empty()) return {NAN, NAN};
  // Seeded from the first run, not zero: levels of -12 and -10 dB would otherwise give a high of
  // 0.
  FigureRange r{runs.front().*figure, runs.front().*figure};
  for (const MeshFigures& run : runs) {
    const double v = run.*figure;
    // With v second, std::min and std::max would silently skip a NaN, so it is caught first; an
    // infinity voids the range too.
    if (!std::isfinite(v)) return {NAN, NAN};
    r.low = std::min(r.low, v);
    r.high = std::max(r.high, v);
  }
  return r;
}

}  // namespace zolv
