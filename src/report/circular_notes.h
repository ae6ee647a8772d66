// The words for a designed horn of revolution as the solid, the drawing and
// the full-wave check show it: its caption (family, aperture, targets) and
// the codes and sentences of its flags.
#ifndef ZOLV_REPORT_CIRCULAR_NOTES_H_
#define ZOLV_REPORT_CIRCULAR_NOTES_H_

#include <string>

#include "analysis/circular_design.h"

namespace zolv {

// "zolv corrugated horn, aperture 11.53 cm, flare 12.10 deg": what the horn is.
std::string circular_caption(const CircularDesign& design);

// "10.4 GHz, guide typed 2.0 cm, 12 dB at 60 deg H": what it was designed to.
std::string circular_inputs_caption(const CircularDesign& design);

// "small_aperture", "taper_missed", ...
std::string circular_flag_code(CircularFlag flag);

// The sentence of a flag for a person, with what it means for the horn.
std::string circular_flag_text(const CircularDesign& design, CircularFlag flag);

}  // namespace zolv

#endif  // ZOLV_REPORT_CIRCULAR_NOTES_H_
