// The words that name a horn on a picture or in a file: its inputs and S.
#ifndef ZOLV_REPORT_HORN_CAPTION_H_
#define ZOLV_REPORT_HORN_CAPTION_H_

#include <string>

#include "analysis/design_plan.h"
#include "design/horn_run.h"

namespace zolv {

// "10 dB edge taper at 30° (H) and 20° (E), 10 GHz, WR90"; "deg" for the
// degree sign when `ascii`; "optimum-gain horn for 20 dBi, 10 GHz, WR90" for a
// gain run.
std::string inputs_caption(const HornRun& run, bool ascii = false);

// "Se = 0.5": the first plane's phase error, named as the dialogue names it;
// "Se = 0.5, exact taper" when its apertures were solved for the taper.
std::string s_caption(const HornRun& run, float s, DesignPlan plan = DesignPlan::kModifiedAngle);

}  // namespace zolv

#endif  // ZOLV_REPORT_HORN_CAPTION_H_
