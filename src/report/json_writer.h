// The one way the commands write JSON: every real as the shortest decimal
// that reads back as the value the program holds (a float's own shortest
// text, not its widened double's), a value that does not exist as null, and
// the inputs of a run spelled the same in every document.
#ifndef ZOLV_REPORT_JSON_WRITER_H_
#define ZOLV_REPORT_JSON_WRITER_H_

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "design/horn_run.h"

namespace zolv {

using Json = nlohmann::ordered_json;

// Null when not finite.
Json json_real(float v);
Json json_real(double v);
Json json_real(const std::optional<float>& v);

// taper_db, h_angle_deg, e_angle_deg (gain_dbi instead for a gain run), freq_ghz, guide (the name,
// or "typed A x B cm"), guide_width_cm, guide_height_cm: the inputs as the run uses them.
Json inputs_json(const HornRun& run);

// The document, indented by two, with a final line end.
std::string json_text(const Json& doc);

}  // namespace zolv

#endif  // ZOLV_REPORT_JSON_WRITER_H_
