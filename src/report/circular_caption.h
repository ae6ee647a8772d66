// The captions a designed horn of revolution's solid, drawing and full-wave
// check carry: what the horn is, and what it was designed to.
#ifndef ZOLV_REPORT_CIRCULAR_CAPTION_H_
#define ZOLV_REPORT_CIRCULAR_CAPTION_H_

#include <string>

#include "analysis/circular_design.h"

namespace zolv {

// "zolv corrugated horn, aperture 11.53 cm, flare 12.10 deg": what the horn is.
std::string circular_caption(const CircularDesign& design);

// "10.4 GHz, guide typed 2.0 cm, 12 dB at 60 deg H": what it was designed to.
std::string circular_inputs_caption(const CircularDesign& design);

}  // namespace zolv

#endif  // ZOLV_REPORT_CIRCULAR_CAPTION_H_
