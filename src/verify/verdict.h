// Whether a run bears out the prediction, plane by plane: the simulated level
// at the design angle against the tables', judged by the mesh's reach, the
// most that a level of such horns moved between neighbouring meshes. A
// difference within it says nothing against the tables; one beyond it is a
// finding on the horn. A finding, not a failure: the run itself succeeded.
#ifndef ZOLV_VERIFY_VERDICT_H_
#define ZOLV_VERIFY_VERDICT_H_

#include <vector>

#include "verify/horn_check.h"
#include "verify/mesh_spread.h"

namespace zolv {

// Between lambda/30 and lambda/40 the levels of nine horns whose walls step
// every 0.43 wavelength or less moved by up to 0.16 dB in the H plane (0.47
// dB in the E plane); from lambda/28 to lambda/32 two of them moved by up to
// 0.51 dB in the E plane. A run at lambda/40 or finer is nearer still.
inline constexpr double kMeshReachHDb = 0.16;
inline constexpr double kMeshReachEDb = 0.51;
// Horns longer than this many wavelengths move more: the E level of the WR90
// example's S = 0.5 horn, 12.8 wavelengths long, moved by 0.69 dB from
// lambda/30 to lambda/40 (nine horns up to 7.9 wavelengths, by 0.47 at most).
inline constexpr double kLongHornWavelengths = 10;
inline constexpr double kLongHornReachEDb = 0.69;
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
