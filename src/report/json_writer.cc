/*
 * Turns a run's numbers and inputs into JSON, with NaN, infinity and an unset optional all
 * becoming null. Keys come out in the order they are set here.
 */
#include "report/json_writer.h"

#include <cmath>

#include "base/shortest_text.h"

namespace zolv {

// Json holds a double, and 0.2f merely widened would print as 0.20000000298023224.
Json json_real(float v) { return std::isfinite(v) ? Json(shortest_double(v)) : Json(nullptr); }
Json json_real(double v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }
Json json_real(const std::optional<float>& v) { return v ? json_real(*v) : Json(nullptr); }

Json inputs_json(const HornRun& run) {
  const DesignInputs& in = run.in;
  Json j;
  if (run.gain_dbi) {
    j["gain_dbi"] = json_real(*run.gain_dbi);
  } else {
    j["taper_db"] = json_real(in.et);
    j["h_angle_deg"] = json_real(in.thd);
    j["e_angle_deg"] = json_real(in.ted);
  }
  j["freq_ghz"] = json_real(in.f);
  j["guide"] = run.guide_label;
  j["guide_width_cm"] = json_real(in.a);
  j["guide_height_cm"] = json_real(in.b);
  return j;
}

std::string json_text(const Json& doc) { return doc.dump(2) + "\n"; }

}  // namespace zolv
