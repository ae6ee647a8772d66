/*
 * Turns a designed horn of revolution into short texts that outputs can quote: one caption for
 * what the horn is, one for what it was asked to be, and a code and a sentence for a flag. The
 * sentence is built around the code, so both spell a flag the same way. Nothing is kept between
 * calls; each text depends on its arguments alone.
 */
#include "report/circular_notes.h"

#include "base/decimals_text.h"
#include "base/shortest_text.h"

namespace zolv {

// The leading "zolv " is five characters, and circular_check_table cuts it off by that count: a
// new prefix needs a new count there.
std::string circular_caption(const CircularDesign& d) {
  return std::string("zolv ") + family_name(d.horn.family) + " horn, aperture " +
         decimals_text(d.horn.aperture_diameter_cm, 2) + " cm, flare " +
         decimals_text(d.flare_deg, 2) + " deg";
}

std::string circular_inputs_caption(const CircularDesign& d) {
  const CircularTargets& t = d.targets;
  std::string s = shortest_text(t.freq_ghz) + " GHz, guide " + t.guide_label;
  // A gain target ends the caption here, so taper, angle, plane and "exact" are left out even if
  // they are set.
  if (t.gain_dbi) return s + ", gain " + shortest_text(*t.gain_dbi) + " dBi";
  s += ", " + shortest_text(t.taper_db.value_or(0)) + " dB at " + shortest_text(t.angle_deg) +
       " deg " + (t.plane == Plane::kH ? "H" : "E");
  return t.exact ? s + ", exact" : s;
}

std::string circular_flag_code(CircularFlag flag) {
  switch (flag) {
    case CircularFlag::kSmallAperture:
      return "small_aperture";
    case CircularFlag::kLargePhaseError:
      return "large_phase_error";
    case CircularFlag::kGuideBelowCutoff:
      return "guide_below_cutoff";
    case CircularFlag::kGuideOvermoded:
      return "guide_overmoded";
    case CircularFlag::kTaperMissed:
      return "taper_missed";
    case CircularFlag::kGainMissed:
      return "gain_missed";
    case CircularFlag::kRatioUnreachable:
      return "ratio_unreachable";
    case CircularFlag::kPlanesUnequal:
      return "planes_unequal";
    // Leaves the switch for the return below it, so the function ends on a return whatever value
    // comes in; a value outside the enum would also read "short_converter".
    case CircularFlag::kShortConverter:
      break;
  }
  return "short_converter";
}

// The limits quoted (1.5 wavelengths, 0.5 dB, 0.1 dB) are plain text here, so they have to follow
// the tests that raise the flags. Only the phase error's sentence reads a figure from the design.
std::string circular_flag_text(const CircularDesign& d, CircularFlag flag) {
  std::string why;
  switch (flag) {
    case CircularFlag::kSmallAperture:
      why =
          "the aperture is under 1.5 wavelengths across: its aperture model is not to be "
          "trusted";
      break;
    case CircularFlag::kLargePhaseError:
      why = "the rim's phase error " + decimals_text(d.s_wl, 3) +
            " wavelengths is large: its aperture model is not to be trusted";
      break;
    case CircularFlag::kGuideBelowCutoff:
      why = "the input guide is below TE11's cut-off: it passes nothing";
      break;
    case CircularFlag::kGuideOvermoded:
      why = "the input guide passes TM01 too, beyond its single-mode band";
      break;
    case CircularFlag::kTaperMissed:
      why = "its level at the design angle misses the taper by over 0.5 dB";
      break;
    case CircularFlag::kGainMissed:
      why = "its directivity misses the gain by over 0.1 dB";
      break;
    case CircularFlag::kRatioUnreachable:
      why = "no step between the cut-offs gives the TM11 ratio: the nearest is taken";
      break;
    case CircularFlag::kPlanesUnequal:
      why = "no TM11 ratio evens the E and H planes at the design angle";
      break;
    case CircularFlag::kShortConverter:
      why = "the horn is shorter than its mode converter";
      break;
  }
  return "[" + circular_flag_code(flag) + "] " + why;
}

}  // namespace zolv
