/*
 * Words a circular design as two one-line captions, the first from the finished horn, the second
 * from the targets it was given.
 */
#include "report/circular_caption.h"

#include "base/shortest_text.h"
#include "base/text.h"

namespace zolv {

std::string circular_caption(const CircularDesign& d) {
  return std::string("zolv ") + family_name(d.horn.family) + " horn, aperture " +
         decimals_text(d.horn.aperture_diameter_cm, 2) + " cm, flare " +
         decimals_text(d.flare_deg, 2) + " deg";
}

std::string circular_inputs_caption(const CircularDesign& d) {
  const CircularTargets& t = d.targets;
  std::string s = shortest_text(t.freq_ghz) + " GHz, guide " + t.guide_label;
  // A gain target ends the caption here; the lines below serve a taper target, with its angle and
  // plane.
  if (t.gain_dbi) return s + ", gain " + shortest_text(*t.gain_dbi) + " dBi";
  s += ", " + shortest_text(t.taper_db.value_or(0)) + " dB at " + shortest_text(t.angle_deg) +
       " deg " + (t.plane == Plane::kH ? "H" : "E");
  return t.exact ? s + ", exact" : s;
}

}  // namespace zolv
