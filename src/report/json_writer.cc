/*
 * Fills one object in the order its keys are to appear; whether the run has a wanted gain decides
 * between the gain and the taper with its angles.
 */
#include "report/json_writer.h"

namespace zolv {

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

}  // namespace zolv
