/*
 * Judges a simulated horn against its prediction, one plane at a time. mesh_reach turns mesh
 * density, horn length and any measured spread into a tolerance per plane, which check_verdict
 * hands to plane_verdict. NaN marks a missing tolerance or level and ends as kNone.
 */
#include "verify/verdict.h"

#include <algorithm>
#include <cmath>

namespace zolv {

MeshReach mesh_reach(double cells_per_wavelength, double length_wavelengths,
                     const std::vector<MeshFigures>& spread) {
  // Returning here keeps the spread below from giving a coarse mesh a reach.
  if (cells_per_wavelength <= kUnconvergedCellsPerWavelength) return {NAN, NAN};
  MeshReach r{kMeshReachHDb, kMeshReachEDb};
  if (cells_per_wavelength < kLongHornSettledCellsPerWavelength &&
      length_wavelengths > kLongHornWavelengths) {
    r.e_db = kLongHornReachEDb;
  }
  // A horn that moves more than its kind did is judged by its own spread;
  // one that moves less is not trusted closer than its kind.
  const FigureRange h = figure_range(spread, &MeshFigures::h_level_db);
  const FigureRange e = figure_range(spread, &MeshFigures::e_level_db);
  if (std::isfinite(h.low)) r.h_db = std::max(r.h_db, h.high - h.low);
  // The spread can only widen: 0.8 dB replaces 0.51, while 0.3 leaves it.
  if (std::isfinite(e.low)) r.e_db = std::max(r.e_db, e.high - e.low);
  return r;
}

PlaneVerdict plane_verdict(const PlaneCheck& plane, double reach_db) {
  PlaneVerdict v;
  v.plane = plane.plane;
  v.angle_deg = plane.design_deg;
  v.difference_db = plane.simulated_at_design - double{plane.predicted_at_design};
  v.reach_db = reach_db;
  // Without this test a NaN would fail the comparison and be reported as kDiffers.
  if (std::isfinite(v.difference_db) && std::isfinite(reach_db)) {
    v.code = std::abs(v.difference_db) <= reach_db ? VerdictCode::kAgrees : VerdictCode::kDiffers;
  }
  return v;
}

CheckVerdict check_verdict(const HornCheck& check, const MeshReach& reach) {
  return {plane_verdict(check.h, reach.h_db), plane_verdict(check.e, reach.e_db)};
}

const char* verdict_code_name(VerdictCode code) {
  switch (code) {
    case VerdictCode::kAgrees:
      return "agrees";
    case VerdictCode::kDiffers:
      return "differs";
    case VerdictCode::kNone:
      break;
  }
  return "none";
}

}  // namespace zolv
