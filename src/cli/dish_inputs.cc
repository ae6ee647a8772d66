/*
 * Turns the option texts of a dish into numbers and refuses combinations that contradict each
 * other. read_dish_inputs takes the reflector, the noise temperatures and then one kind of feed: a
 * pattern file when one is named, else horns to design. Several texts left empty leave the
 * target's own value in place, so the structures passed in must arrive initialised. read_reflector
 * stands apart because the comparison of families needs the dish without these feeds.
 */
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "base/shortest_text.h"
#include "cli/dish_options.h"
#include "cli/s_option.h"
#include "dish/dish_geometry.h"

namespace zolv {
namespace {

// The target is written only after the text has been read as a number; an empty text is a success
// that leaves it as it was.
Status read_optional(const std::string& option, const std::string& text,
                     std::optional<float>* value) {
  if (text.empty()) return Status();
  float v = 0;
  ZOLV_RETURN_IF_ERROR(read_number(option, text, &v));
  *value = v;
  return Status();
}

Status read_noise(const DishOptions& o, NoiseInputs* noise) {
  ZOLV_RETURN_IF_ERROR(read_optional("--t-receiver", o.t_receiver, &noise->t_receiver_k));
  std::optional<float> ground;
  ZOLV_RETURN_IF_ERROR(read_optional("--t-ground", o.t_ground, &ground));
  if (ground) noise->t_ground_k = *ground;
  // An optional left empty is skipped, so a default ground temperature is not checked here. 0 K
  // passes, while negative, infinite and NaN values are refused.
  for (const auto& [option, v] : {std::pair{"--t-ground", std::optional<float>(ground)},
                                  std::pair{"--t-receiver", noise->t_receiver_k}}) {
    if (v && !(std::isfinite(*v) && *v >= 0)) {
      return Status::Usage(std::string(option) + " " + shortest_text(*v) +
                           ": a temperature in kelvin, 0 or above");
    }
  }
  return Status();
}

// A feed read from a cut file: only the frequency goes with it.
Status read_pattern_feed(const DishOptions& o, DishInputs* in) {
  const HornOptionTexts& h = o.horn;
  if (!h.taper.empty() || !h.h_angle.empty() || !h.e_angle.empty() || !h.gain.empty() ||
      !h.guide.empty() || !h.guide_size.empty() || !o.s_text.empty() || o.exact || o.series) {
    return Status::Usage(
        "--pattern excludes the horn options: the file is the feed (--freq "
        "alone goes with it)");
  }
  if (!h.freq.empty()) {
    float f = 0;
    ZOLV_RETURN_IF_ERROR(read_number("--freq", h.freq, &f));
    if (!(f > 0)) return Status::Usage("--freq " + h.freq + ": must be above 0");
    in->freq_ghz = f;
  }
  in->pattern = o.pattern;
  return Status();
}

Status read_horn_feeds(const DishOptions& o, DishInputs* in) {
  const HornOptionTexts& texts = o.horn;
  if (!texts.h_angle.empty() || !texts.e_angle.empty()) {
    return Status::Usage("--h-angle and --e-angle are the dish's edge angle: leave them out");
  }
  if (o.exact && o.series) {
    return Status::Usage("--series excludes --exact: a design is one or the other");
  }
  if (!texts.gain.empty() && (!o.s_text.empty() || o.exact || o.series)) {
    return Status::Usage("--gain excludes --s, --exact and --series: the gain fixes the horn");
  }
  ZOLV_RETURN_IF_ERROR(read_s_values(o.s_text, &in->s_values));
  ZOLV_RETURN_IF_ERROR(read_horn_options(texts, &in->horn));
  // --exact only names the default: without --series the plan is kExact whether the flag is given
  // or not.
  in->plan = o.series ? DesignPlan::kModifiedAngle : DesignPlan::kExact;
  return Status();
}

}  // namespace

Status read_reflector(const DishOptions& o, Reflector* r) {
  // The two emptiness tests agree when both the ratio and the focal length are given, or neither
  // is, so exactly one of them must be there.
  if (o.f_over_d.empty() == o.focal_length.empty() || o.diameter.empty()) {
    return Status::Usage(
        "give the dish: --f-over-d F/D or --focal-length F (cm), and --diameter D (cm)");
  }
  // Read first, because a focal length can only be turned into the stored ratio with the diameter.
  ZOLV_RETURN_IF_ERROR(read_number("--diameter", o.diameter, &r->diameter_cm));
  if (!o.f_over_d.empty()) {
    ZOLV_RETURN_IF_ERROR(read_number("--f-over-d", o.f_over_d, &r->f_over_d));
  } else {
    float f = 0;
    ZOLV_RETURN_IF_ERROR(read_number("--focal-length", o.focal_length, &f));
    if (!(std::isfinite(f) && f > 0)) {
      return Status::Usage("--focal-length " + o.focal_length + ": must be above 0");
    }
    r->f_over_d = focal_f_over_d(f, r->diameter_cm);
  }
  ZOLV_RETURN_IF_ERROR(read_optional("--offset-height", o.offset_height, &r->offset_height_cm));
  ZOLV_RETURN_IF_ERROR(read_optional("--sub-diameter", o.sub_diameter, &r->sub_diameter_cm));
  return read_optional("--magnification", o.magnification, &r->magnification);
}

Status read_dish_inputs(const DishOptions& o, DishInputs* in) {
  ZOLV_RETURN_IF_ERROR(read_reflector(o, &in->reflector));
  ZOLV_RETURN_IF_ERROR(read_noise(o, &in->noise));
  // The dish is told to be none before the options of its feeds.
  DishGeometry geometry;
  // Run for its status alone; the geometry is dropped.
  ZOLV_RETURN_IF_ERROR(dish_geometry(in->reflector, &geometry));
  return o.pattern.empty() ? read_horn_feeds(o, in) : read_pattern_feed(o, in);
}

Status read_dish_verify(const DishOptions& o, VerifyRequest* request) {
  if (o.verify) {
    if (!o.pattern.empty() || !o.band.empty()) {
      return Status::Usage(
          "--verify excludes --pattern and --band: it checks the chosen horn at "
          "the design frequency");
    }
    // svg needs --band, which was excluded just above, so it cannot go with --verify.
    if (o.format == "svg") return Status::Usage("--format svg goes with --band");
    return read_verify_run_options(o.verify_run, request);
  }
  const VerifyRunOptions& v = o.verify_run;
  // The mesh counts as given only when it differs from "uniform", where the other texts are tested
  // for emptiness. If its default changes, this test must follow, or a dish without --verify would
  // be refused.
  if (!v.cells_text.empty() || v.full || !v.symmetry.empty() || v.mesh != "uniform" ||
      !v.end_criterion_text.empty() || !v.keep.empty() || v.mesh_spread) {
    return Status::Usage("the options of the full-wave run go with --verify");
  }
  return Status();
}

}  // namespace zolv
