// Layouts of the full-wave check of a horn of revolution (a VerifyResult
// with its `round` design): the table of the predicted and simulated
// figures with the verdict lines, with the mesh's spread and the band where
// the run has them, its JSON, and the overlay and band charts as SVG. The
// cut file and the Touchstone file are the pyramidal check's layouts
// (verify_layouts.h), which name either family's horn and port.
#ifndef ZOLV_REPORT_CIRCULAR_VERIFY_LAYOUTS_H_
#define ZOLV_REPORT_CIRCULAR_VERIFY_LAYOUTS_H_

#include <string>

#include "verify/verify_run.h"

namespace zolv {

// The short honest line on what the numbers mean.
std::string circular_check_caveat(const VerifyResult& result);

std::string circular_check_table(const VerifyResult& result);

// Reals as every JSON of the commands writes them; the flags by their codes.
std::string circular_check_json(const VerifyResult& result);

// The predicted H- and E-plane cuts (circular_horn_field) beside the
// simulated ones at F.
std::string circular_check_overlay_svg(const VerifyResult& result);

// Against frequency: the levels at the design angle, predicted
// (circular_band) and simulated, the simulated directivity, the 45-degree
// plane's cross-polar peak both ways, and S11.
std::string circular_check_band_svg(const VerifyResult& result);

}  // namespace zolv

#endif  // ZOLV_REPORT_CIRCULAR_VERIFY_LAYOUTS_H_
