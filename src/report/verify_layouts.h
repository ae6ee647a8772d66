// Layouts of a full-wave check: the side-by-side table, the JSON document and
// the overlay of predicted and simulated patterns as SVG.
#ifndef ZOLV_REPORT_VERIFY_LAYOUTS_H_
#define ZOLV_REPORT_VERIFY_LAYOUTS_H_

#include <string>
#include <string_view>
#include <vector>

#include "report/json_writer.h"
#include "verify/verify_run.h"

namespace zolv {

// The short honest line on what the numbers mean.
std::string check_caveat(const VerifyResult& result);

// A plane's figures and its verdict as the check's JSON holds them, and the
// verdict's line of the table ("H plane: agrees with ..."), `finding` what a
// difference beyond the reach means.
Json plane_json(const PlaneCheck& plane);
Json verdict_json(const PlaneVerdict& verdict);
std::string verdict_line(const PlaneVerdict& verdict,
                         std::string_view finding = "the tables do not hold for this horn");

// The horn's own figures over the meshes of its spread (a table, a line
// a figure), `et` the taper its angles are of; and as the JSON holds them.
std::string mesh_spread_block(const std::vector<MeshFigures>& runs, double et);
Json mesh_spread_json(const std::vector<MeshFigures>& runs);

// The check at F with a verdict line a plane, then (with `band`) a table of
// every band frequency.
std::string check_table(const VerifyResult& result);
// Reals as every JSON of the commands writes them (see json_writer), the
// inputs spelled as there, the horn's sizes and the design's flags named as
// `zolv design --format json` names them, the simulated cuts with the
// predicted levels at the same angles; with `band` a "band" array, one entry
// a frequency.
std::string check_json(const VerifyResult& result);
// check_json's document.
Json check_document(const VerifyResult& result);
std::string check_overlay_svg(const VerifyResult& result);
// The simulated cuts at F in the cut layout (see cut_file), of either
// family: the H plane, the
// 45 degree plane where the run has it, and the E plane; the co-polar
// amplitude relative to boresight and its phase, referred to the aperture
// centre; the 45 degree plane with its cross-polar part, the principal
// planes without (the model's symmetry makes it nil there).
std::string check_cut_file(const VerifyResult& result);
// The run's S11 over the excited band as a Touchstone 1 file, its comments
// naming the horn, the run and the port's impedance (touchstone.h): TE10's,
// or for a horn of revolution the round guide's TE11.
std::string check_s11_file(const VerifyResult& result);
// The levels at the design angles, predicted and simulated, the directivity
// beside the predicted gain, and S11, against frequency.
std::string check_band_svg(const VerifyResult& result);

}  // namespace zolv

#endif  // ZOLV_REPORT_VERIFY_LAYOUTS_H_
