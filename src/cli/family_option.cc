/*
 * Reads the family of a horn and, for a horn of revolution, the targets it is designed to.
 * read_family and read_dish_families turn the text into families, one for a single design and a
 * list for a dish. read_circular_targets then gathers frequency, guide and either a gain or a
 * taper at an angle, and resolve_circular_design carries these into the design and reports its
 * warnings. Ranges and clashes are checked before the design starts, so that an error can name the
 * option.
 */
#include "cli/family_option.h"

#include <CLI/CLI.hpp>

#include "base/shortest_text.h"
#include "cli/horn_options.h"
#include "design/horn_run.h"
#include "report/circular_layouts.h"
#include "tables/circular_guides.h"

namespace zolv {
namespace {

// Narrowing to float keeps the text short: 0.1 read as a float and widened is 0.10000000149 as a
// double, and going back gives the float that prints as 0.1.
std::string text_of(double v) { return shortest_text(static_cast<float>(v)); }

// Exactly one of a label and a typed diameter must be given. Both ways fill the diameter and a
// label together, so a typed 2.5 is known as "typed 2.5 cm".
Status read_guide(const HornOptionTexts& horn, const FamilyTexts& texts, CircularTargets* t) {
  if (!horn.guide_size.empty()) {
    return Status::Usage(
        "--guide-size is a rectangular guide's: a circular horn takes "
        "--guide-diameter D (cm) or --guide LABEL");
  }
  const bool named = !horn.guide.empty();
  const bool typed = !texts.guide_diameter.empty();
  if (named && typed) return Status::Usage("--guide and --guide-diameter exclude each other");
  if (!named && !typed) return Status::Usage("missing --guide LABEL or --guide-diameter D");
  if (named) {
    const std::optional<CircularGuide> g = find_circular_guide(horn.guide);
    if (!g) {
      return Status::Usage("--guide " + horn.guide +
                           ": no circular guide of that label; known: " + circular_guide_labels());
    }
    t->guide_diameter_cm = g->diameter_cm();
    t->guide_label = horn.guide;
    return Status();
  }
  float d = 0;
  ZOLV_RETURN_IF_ERROR(read_number("--guide-diameter", texts.guide_diameter, &d));
  // Both limits are allowed; the negated form also refuses NaN.
  if (!(d >= kMinGuideCm && d <= kMaxGuideCm)) {
    return Status::Usage("--guide-diameter " + texts.guide_diameter +
                         ": the diameter must be from " + text_of(kMinGuideCm) + " to " +
                         text_of(kMaxGuideCm) + " cm");
  }
  t->guide_diameter_cm = d;
  t->guide_label = "typed " + text_of(d) + " cm";
  return Status();
}

// One angle: --h-angle or --e-angle, or both when equal (as --beamwidth
// gives them for equal widths).
Status read_angle(const HornOptions& o, CircularTargets* t) {
  if (!o.h_angle && !o.e_angle) return Status::Usage("missing --h-angle or --e-angle");
  // The two angles must be the same value exactly: 20 with 20 passes, 20 with 21 is refused.
  if (o.h_angle && o.e_angle && *o.h_angle != *o.e_angle) {
    return Status::Usage("--h-angle " + text_of(*o.h_angle) + " with --e-angle " +
                         text_of(*o.e_angle) +
                         ": a horn of revolution is designed at one angle; give one of them (its "
                         "plane meets the taper, the other's level is reported)");
  }
  // With both angles given the H plane is taken, so the taper is met there.
  t->plane = o.h_angle ? Plane::kH : Plane::kE;
  t->angle_deg = o.h_angle ? *o.h_angle : *o.e_angle;
  if (!(t->angle_deg > 0 && t->angle_deg < 90)) {
    return Status::Usage(std::string(o.h_angle ? "--h-angle " : "--e-angle ") +
                         text_of(t->angle_deg) +
                         ": the angle must lie between 0 and 90 degrees, both excluded");
  }
  return Status();
}

}  // namespace

// `all` changes only the help text; the readers decide which families pass.
void add_family_options(CLI::App& cmd, FamilyTexts* texts, bool all) {
  cmd.add_option("--family", texts->family,
                 all ? "the feeds compared: pyramidal (default), conical, dual-mode, corrugated, "
                       "or all of them"
                     : "the horn: pyramidal (default), conical, dual-mode or corrugated")
      ->type_name("FAMILY");
  cmd.add_option("--guide-diameter", texts->guide_diameter,
                 "a circular horn's input guide by its inner diameter, cm (or --guide LABEL of a "
                 "standard size)")
      ->type_name("D");
}

// A pyramidal horn is told by an empty `family` and a good status, so callers must test the
// optional before they take the path of a horn of revolution.
Status read_family(const FamilyTexts& texts, std::optional<HornFamily>* family) {
  *family = std::nullopt;
  const std::string& f = texts.family;
  if (f.empty() || f == "pyramidal" || f == "all") {
    // A pyramidal horn has a rectangular guide, so a circular diameter given with it is refused
    // instead of being ignored.
    if (!texts.guide_diameter.empty() && f != "all") {
      return Status::Usage(
          "--guide-diameter is a circular guide's: give --family conical, "
          "dual-mode or corrugated");
    }
    return Status();
  }
  // After this check a text that is neither conical nor dual-mode can only be corrugated, as
  // pyramidal has returned above. A new family needs its own case below as well as a place in the
  // list, or it would become corrugated.
  ZOLV_RETURN_IF_ERROR(
      read_choice("--family", f, {"pyramidal", "conical", "dual-mode", "corrugated"}));
  *family = f == "conical"     ? HornFamily::kConical
            : f == "dual-mode" ? HornFamily::kDualMode
                               : HornFamily::kCorrugated;
  return Status();
}

Status read_dish_families(const FamilyTexts& texts, std::vector<HornFamily>* families) {
  families->clear();
  if (texts.family == "all") {
    *families = {HornFamily::kPyramidal, HornFamily::kConical, HornFamily::kDualMode,
                 HornFamily::kCorrugated};
    return Status();
  }
  // Checked here against the longer list, as read_family's own list does not name `all`.
  ZOLV_RETURN_IF_ERROR(read_choice("--family", texts.family.empty() ? "pyramidal" : texts.family,
                                   {"pyramidal", "conical", "dual-mode", "corrugated", "all"}));
  std::optional<HornFamily> f;
  ZOLV_RETURN_IF_ERROR(read_family(texts, &f));
  // read_family leaves the optional empty for the pyramidal horn; value_or turns that back into a
  // family, so the list holds one entry.
  families->push_back(f.value_or(HornFamily::kPyramidal));
  return Status();
}

Status read_circular_targets(HornFamily family, const SingleDesignOptions& options,
                             const FamilyTexts& texts, CircularTargets* targets) {
  // A copy, because the next step rewrites the texts and the caller's options are const. That step
  // must come before read_horn_options, which reads the horn's texts as it leaves them.
  SingleDesignOptions o = options;
  ZOLV_RETURN_IF_ERROR(apply_target_options(&o.target, &o.horn));
  HornOptions n;
  ZOLV_RETURN_IF_ERROR(read_horn_options(o.horn, &n));
  // Filled apart and handed over at the end, so an error on the way leaves the caller's targets as
  // they were.
  CircularTargets t;
  t.family = family;
  t.exact = o.target.exact;
  if (!n.freq) return Status::Usage("missing --freq");
  if (!(*n.freq >= kMinFreqGhz && *n.freq <= kMaxFreqGhz)) {
    return Status::Usage("--freq " + text_of(*n.freq) + ": the frequency is in GHz, from " +
                         text_of(kMinFreqGhz) + " to " + text_of(kMaxFreqGhz) + " GHz");
  }
  t.freq_ghz = *n.freq;
  ZOLV_RETURN_IF_ERROR(read_guide(o.horn, texts, &t));
  // A horn is fixed either by its gain alone or by a taper with one angle, and only the second way
  // takes --s. A gain of 60 dBi still passes; 0 does not.
  if (n.gain) {
    if (n.taper || n.h_angle || n.e_angle) {
      return Status::Usage(
          "--gain excludes --taper, --h-angle and --e-angle: the optimum-gain "
          "horn follows from its gain alone");
    }
    if (!o.s_text.empty()) return Status::Usage("--s excludes --gain: the gain fixes the horn");
    if (!(*n.gain > 0 && *n.gain <= 60)) {
      return Status::Usage("--gain " + text_of(*n.gain) + ": give a gain above 0 and up to 60 dBi");
    }
    t.gain_dbi = n.gain;
  } else {
    if (!n.taper) return Status::Usage("missing --taper");
    if (!(*n.taper > 0 && *n.taper <= kMaxTaperDb)) {
      return Status::Usage("--taper " + text_of(*n.taper) +
                           ": the edge taper must be above 0 and at most " + text_of(kMaxTaperDb) +
                           " dB");
    }
    t.taper_db = n.taper;
    ZOLV_RETURN_IF_ERROR(read_angle(n, &t));
    if (!o.s_text.empty()) {
      float s = 0;
      ZOLV_RETURN_IF_ERROR(read_number("--s", o.s_text, &s));
      // 2 is allowed and 0 is not. Without --s the field keeps its initial state.
      if (!(s > 0 && s <= 2)) {
        return Status::Usage("--s " + o.s_text +
                             ": the rim's phase error of a horn of revolution lies above 0 and at "
                             "most 2 wavelengths");
      }
      t.s_wl = s;
    }
  }
  *targets = t;
  return Status();
}

// Warnings are reported only for a finished design; a failure in reading or designing returns
// first.
Status resolve_circular_design(HornFamily family, const SingleDesignOptions& options,
                               const FamilyTexts& texts, CommandContext& context,
                               CircularDesign* design) {
  CircularTargets t;
  ZOLV_RETURN_IF_ERROR(read_circular_targets(family, options, texts, &t));
  ZOLV_RETURN_IF_ERROR(design_circular(t, design));
  for (const std::string& w : circular_warnings(*design)) report_warning(context, w);
  return Status();
}

}  // namespace zolv
