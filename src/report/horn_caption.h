// The words that name a horn on a picture or in a file: its inputs and S.
#ifndef ZOLV_REPORT_HORN_CAPTION_H_
#define ZOLV_REPORT_HORN_CAPTION_H_

#include <string>

#include "design/horn_run.h"

namespace zolv {

// "10 dB edge taper at 30° (H) and 20° (E), 10 GHz, WR90"; "deg" for the
// degree sign when `ascii`; "optimum-gain horn for 20 dBi, 10 GHz, WR90" for a
// gain run.
std::string inputs_caption(const HornRun& run, bool ascii = false);

// "Se = 0.5": the first plane's phase error, named as the dialogue names it.
std::string s_caption(const HornRun& run, float s);

}  // namespace zolv

#endif  // ZOLV_REPORT_HORN_CAPTION_H_
