// The full-wave model of a horn of revolution (design/circular_horn.h), in
// the HornModel the rectangular horn's run uses, so that the same engine run,
// far field, report and verdict serve it: its input guide, wall and slots as
// one metal section turned about z (kModelWall thick, on the same rules as
// the solid, revolved_shell.h), on the same rectilinear mesh in air with the
// same options. The mesh holds a z line on every slot wall and wall point
// and the guide's and aperture's radii across x and y; the engine makes the
// round walls a staircase of the cells.
//
// The port is the TE11 mode with its E field along y, which has the TE10
// mode's symmetry: y = 0 an electric wall, x = 0 a magnetic one, so the
// quarter and the half serve as they do for the pyramidal horn.
#ifndef ZOLV_VERIFY_CIRCULAR_MODEL_H_
#define ZOLV_VERIFY_CIRCULAR_MODEL_H_

#include <string>

#include "design/circular_horn.h"
#include "tables/circular_guides.h"
#include "verify/horn_model.h"

namespace zolv {

// Fails (empty lines) for a horn whose wall or slots break circular_horn.h's
// contract or whose guide is below TE11's cut-off at F.
HornModel build_circular_model(const CircularHorn& horn, const ModelOptions& options);

// The TE11 mode over the port in the engine's syntax (drawing units), zero
// outside the guide: the transverse E (x, y) and H (x, y) weightings, as the
// TE10 ones of model_xml.h are signed and scaled.
struct RoundPortFunctions {
  std::string e_x, e_y, h_x, h_y;
};
RoundPortFunctions te11_functions(const HornModel& model);

}  // namespace zolv

#endif  // ZOLV_VERIFY_CIRCULAR_MODEL_H_
