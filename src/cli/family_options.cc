/*
 * Turns the typed options of a horn of revolution into CircularTargets and has design_circular
 * design the horn from them. resolve_circular_design runs check_family first, so its later steps
 * meet no unknown family name; it then refuses the options of a pyramidal horn and reads the
 * frequency, the round guide, and either the gain or a taper at one angle. The first usage error
 * returns before design_circular is called, so design is still untouched. Flags of a finished
 * design become warnings and do not make the command fail.
 */
#include "cli/family_options.h"

#include <CLI/CLI.hpp>

#include "report/circular_notes.h"
#include "tables/circular_guides.h"

namespace zolv {
namespace {

// Other texts, the empty one included, come out as kPyramidal, so check_family has to refuse
// unknown names before this is called.
HornFamily family_of(const std::string& text) {
  if (text == "conical") return HornFamily::kConical;
  if (text == "dual-mode") return HornFamily::kDualMode;
  if (text == "corrugated") return HornFamily::kCorrugated;
  return HornFamily::kPyramidal;
}

// The text is read as a float and then widened, so the double has float precision: 0.1 arrives as
// about 0.100000001. value is written only on success.
Status read_positive(const std::string& option, const std::string& text, double* value) {
  float v = 0;
  ZOLV_RETURN_IF_ERROR(read_number(option, text, &v));
  if (!(v > 0)) return Status::Usage(option + " " + text + ": give a value above 0");
  *value = v;
  return Status();
}

}  // namespace

void add_family_options(CLI::App& cmd, FamilyOptions* options) {
  cmd.add_option("--family", options->family,
                 "pyramidal (default), conical, dual-mode or corrugated: the horn of "
                 "revolution of the same targets, from a round guide (--guide LABEL or "
                 "--guide-diameter), the taper at one angle")
      ->type_name("FAMILY");
  cmd.add_option("--guide-diameter", options->guide_diameter,
                 "inner diameter in cm of the round input guide of a horn of revolution")
      ->type_name("CM");
}

// A misspelt name also counts as a horn of revolution here, which is why check_family looks the
// name up before it calls this.
bool revolved_family(const FamilyOptions& options) {
  return !options.family.empty() && options.family != "pyramidal";
}

Status check_family(const FamilyOptions& options) {
  if (!options.family.empty()) {
    ZOLV_RETURN_IF_ERROR(read_choice("--family", options.family,
                                     {"pyramidal", "conical", "dual-mode", "corrugated"}));
  }
  if (!revolved_family(options) && !options.guide_diameter.empty()) {
    return Status::Usage(
        "--guide-diameter is the round guide of a horn of revolution: give "
        "--family conical, dual-mode or corrugated");
  }
  return Status();
}

Status resolve_circular_design(const SingleDesignOptions& o, const FamilyOptions& family,
                               CommandContext& context, CircularDesign* design) {
  ZOLV_RETURN_IF_ERROR(check_family(family));
  const HornOptionTexts& h = o.horn;
  if (!o.target.beamwidth.empty() || !o.target.beamwidth_10.empty()) {
    return Status::Usage(
        "--beamwidth is of a pyramidal horn: give a horn of revolution "
        "--taper and one angle");
  }
  if (!h.guide_size.empty()) {
    return Status::Usage("--guide-size is of a rectangular guide: give --guide-diameter");
  }
  CircularTargets t;
  t.family = family_of(family.family);
  t.exact = o.target.exact;
  if (h.freq.empty()) return Status::Usage("missing --freq");
  ZOLV_RETURN_IF_ERROR(read_positive("--freq", h.freq, &t.freq_ghz));
  // The two sides are equal when both options are given or neither is, so one message serves both
  // cases.
  if (!h.guide.empty() == !family.guide_diameter.empty()) {
    return Status::Usage("give the round guide by --guide LABEL or by --guide-diameter, once");
  }
  if (!h.guide.empty()) {
    const std::optional<CircularGuide> g = find_circular_guide(h.guide);
    if (!g) {
      return Status::Usage("--guide " + h.guide + ": give a round guide, one of " +
                           circular_guide_labels());
    }
    t.guide_diameter_cm = g->diameter_cm();
    t.guide_label = h.guide;
  } else {
    ZOLV_RETURN_IF_ERROR(
        read_positive("--guide-diameter", family.guide_diameter, &t.guide_diameter_cm));
    // The label keeps the diameter as typed: 2.50 gives "typed 2.50 cm".
    t.guide_label = "typed " + family.guide_diameter + " cm";
  }
  if (!h.gain.empty()) {
    if (!h.taper.empty() || !h.h_angle.empty() || !h.e_angle.empty() || !o.s_text.empty()) {
      return Status::Usage("--gain fixes the horn: give no taper, angle or --s with it");
    }
    double g = 0;
    ZOLV_RETURN_IF_ERROR(read_positive("--gain", h.gain, &g));
    t.gain_dbi = g;
  } else {
    if (h.taper.empty()) return Status::Usage("missing --taper (or --gain instead)");
    // Equal emptiness means two angles or none; past this test exactly one is given, so a missing
    // H angle below implies the E plane.
    if (h.h_angle.empty() == h.e_angle.empty()) {
      return Status::Usage("a horn of revolution takes one angle: --h-angle or --e-angle");
    }
    double taper = 0;
    ZOLV_RETURN_IF_ERROR(read_positive("--taper", h.taper, &taper));
    t.taper_db = taper;
    t.plane = h.h_angle.empty() ? Plane::kE : Plane::kH;
    const std::string& angle = h.h_angle.empty() ? h.e_angle : h.h_angle;
    ZOLV_RETURN_IF_ERROR(
        read_positive(h.h_angle.empty() ? "--e-angle" : "--h-angle", angle, &t.angle_deg));
    // read_positive has refused 0 and below, so the angle lies strictly between 0 and 90: 89.5
    // passes, 90 does not.
    if (!(t.angle_deg < 90)) {
      return Status::Usage((h.h_angle.empty() ? "--e-angle " : "--h-angle ") + angle +
                           ": give an angle under 90 degrees");
    }
    // Without --s, s_wl keeps the value CircularTargets starts with.
    if (!o.s_text.empty()) ZOLV_RETURN_IF_ERROR(read_positive("--s", o.s_text, &t.s_wl));
  }
  ZOLV_RETURN_IF_ERROR(design_circular(t, design));
  for (const CircularFlag f : design->flags)
    report_warning(context, circular_flag_text(*design, f));
  return Status();
}

}  // namespace zolv
