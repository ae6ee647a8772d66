// The commands' JSON, written by the one writer (base/json_writer), and the
// inputs of a run spelled the same in every document.
#ifndef ZOLV_REPORT_JSON_WRITER_H_
#define ZOLV_REPORT_JSON_WRITER_H_

#include "base/json_writer.h"
#include "design/horn_run.h"

namespace zolv {

// taper_db, h_angle_deg, e_angle_deg (gain_dbi instead for a gain run), freq_ghz, guide (the name,
// or "typed A x B cm"), guide_width_cm, guide_height_cm: the inputs as the run uses them.
Json inputs_json(const HornRun& run);

}  // namespace zolv

#endif  // ZOLV_REPORT_JSON_WRITER_H_
