// Whether a run bears out the prediction, plane by plane: the simulated level
// at the design angle against the tables', judged by the mesh's reach, the
// most that a level of such horns moved between neighbouring meshes. A
// difference within it says nothing against the tables; one beyond it is a
// finding on the horn. A finding, not a failure: the run itself succeeded.
#ifndef ZOLV_VERIFY_VERDICT_H_
#define ZOLV_VERIFY_VERDICT_H_

#include <vector>

#include "analysis/convergence_figures.h"
#include "verify/horn_check.h"
#include "verify/mesh_spread.h"

namespace zolv {

// The mesh's reach: the most the levels of horns moved between meshes (see
// kConvergence). A run at lambda/40 or finer is nearer still.
inline constexpr double kMeshReachHDb = kConvergence.h_level_db;
inline constexpr double kMeshReachEDb = kConvergence.spread_e_db;
// Horns longer than this many wavelengths move more (the long horn of
// kConvergence; the nine, up to 7.9 wavelengths, less).
inline constexpr double kLongHornWavelengths = 10;
inline constexpr double kLongHornReachEDb = kConvergence.long_horn_e_db;
// At this mesh or coarser the angles can be several degrees off: no reach.
inline constexpr double kUnconvergedCellsPerWavelength = 20;
// Below this mesh a long horn has the reach of kLongHornReachEDb.
inline constexpr double kLongHornSettledCellsPerWavelength = 40;

// dB per plane; NaN where the mesh is too coarse for any.
struct MeshReach {
  double h_db = 0, e_db = 0;
};

// The reach of a run on `cells_per_wavelength` of a flare `length_wavelengths`
// long; with `spread` (the horn's own runs on neighbouring meshes), widened
// to the range its level took over them.
MeshReach mesh_reach(double cells_per_wavelength, double length_wavelengths,
                     const std::vector<MeshFigures>& spread = {});

enum class VerdictCode {
  kAgrees,   // within the reach
  kDiffers,  // beyond it
  kNone,     // no reach (a coarse mesh) or no level to compare
};

struct PlaneVerdict {
  Plane plane = Plane::kH;
  VerdictCode code = VerdictCode::kNone;
  double angle_deg = 0;      // the design angle
  double difference_db = 0;  // simulated less predicted; NaN where either is missing
  double reach_db = 0;       // NaN on a coarse mesh
};

struct CheckVerdict {
  PlaneVerdict h, e;
};

PlaneVerdict plane_verdict(const PlaneCheck& plane, double reach_db);
CheckVerdict check_verdict(const HornCheck& check, const MeshReach& reach);

// "agrees", "differs" or "none", as the JSON names them.
const char* verdict_code_name(VerdictCode code);

}  // namespace zolv

#endif  // ZOLV_VERIFY_VERDICT_H_
