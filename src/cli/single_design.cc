/*
 * Resolves the typed options of one horn into its chosen design and that design's geometry.
 * resolve_single_design applies the beamwidth options, reads the horn options, resolves the run,
 * reads S against that run and then chooses the design. single_geometry later adds the guide
 * section to the result. The number readers assign their output only after the value has passed
 * its checks.
 */
#include "cli/single_design.h"

#include <CLI/CLI.hpp>

#include "analysis/exact_design.h"
#include "base/shortest_text.h"
#include "base/to_float.h"
#include "cli/s_option.h"
#include "design/horn_verdict.h"
#include "report/design_notes.h"
#include "tables/waveguides.h"

namespace zolv {

const char* s_help() {
  return "first-plane phase error S of the design (not with --gain): an S of the first series "
         "(0.1, 0.2, ..., 1.0) is that series horn, any other S is designed as a further S of "
         "the dialogue";
}

void add_single_design_options(CLI::App& cmd, SingleDesignOptions* options) {
  add_horn_options(cmd, &options->horn);
  add_target_options(cmd, &options->target);
  cmd.add_option("--s", options->s_text, s_help())->type_name("S");
}

Status resolve_single_design(const SingleDesignOptions& given, CommandContext& context,
                             ChosenDesign* out, MapWords map) {
  // A copy, because apply_target_options sets `exact` when a beamwidth is given and the caller's
  // options are const.
  SingleDesignOptions options = given;
  HornOptions horn;
  ZOLV_RETURN_IF_ERROR(apply_target_options(&options.target, options.horn, &horn));
  // --gain with a beamwidth has already been refused by apply_target_options, so this catches
  // --gain with a typed --exact.
  if (!options.horn.gain.empty() && options.target.exact) {
    return Status::Usage("--exact excludes --gain: the gain fixes the horn");
  }
  ZOLV_RETURN_IF_ERROR(read_horn_options(options.horn, &horn));
  HornRun run;
  ZOLV_RETURN_IF_ERROR(resolve_horn(horn, &run));
  float s = 0;
  // Needs the resolved run, since whether --s is required or refused depends on the run having a
  // gain.
  ZOLV_RETURN_IF_ERROR(read_single_s(options.s_text, run, &s));
  // Held back until --s has been read, so a bad --s gives its error without these warnings before
  // it.
  for (const std::string& w : run.warnings) report_warning(context, w);
  HornVerdict verdict;
  ZOLV_RETURN_IF_ERROR(
      choose_design(run, s, options.target.exact ? DesignPlan::kExact : DesignPlan::kModifiedAngle,
                    out, &verdict));
  // An ok status from choose_design does not yet mean a usable horn; the verdict is tested
  // separately.
  if (!verdict.ok()) return not_a_horn(out->run, out->s, verdict);
  // Uses out->s and not the local `s`, which stays 0 for a gain run.
  for (const std::string& w : flag_warnings(out->run, {{out->s, out->flags}}, map)) {
    report_warning(context, w);
  }
  return Status();
}

Status read_single_s(const std::string& text, const HornRun& run, float* s) {
  // For a gain run `*s` is left untouched, so the caller must set it beforehand.
  if (run.gain_dbi) {
    if (!text.empty()) return Status::Usage("--s excludes --gain: the gain fixes the horn");
    return Status();
  }
  if (text.empty()) return Status::Usage("missing --s (or --gain instead of the taper)");
  return read_s(text, s);
}

Status read_s(const std::string& text, float* s) {
  float v = 0;
  ZOLV_RETURN_IF_ERROR(read_number("--s", text, &v));
  ZOLV_RETURN_IF_ERROR(check_s(text, v));
  *s = v;
  return Status();
}

Status read_bounded(const std::string& option, const std::string& text, double low, double high,
                    float* value) {
  float v = 0;
  ZOLV_RETURN_IF_ERROR(read_number(option, text, &v));
  // Written as a negated range so that a NaN is refused as well. With low 0 and high 100, 0 is
  // refused and 100 accepted.
  if (!(v > low && v <= high)) {
    return Status::Usage(option + " " + text + ": must be above " + shortest_text(low) +
                         " and at most " + shortest_text(high));
  }
  *value = v;
  return Status();
}

Status resolve_guide_length(const std::string& text, const HornRun& run, float* length) {
  if (!text.empty()) return read_bounded("--guide-length", text, 0, 1000, length);
  *length = to_float(guide_wavelength(run.setup.wl, run.in.a));
  // `*length` already holds the non-finite value here, so callers may use it only when the status
  // is ok.
  if (!std::isfinite(*length)) {
    return Status::Usage(
        "the guide is below cut-off, so it has no guide wavelength: give --guide-length");
  }
  return Status();
}

Status single_geometry(const ChosenDesign& d, const std::string& guide_length_text,
                       HornGeometry* geometry) {
  float guide_length = 0;
  ZOLV_RETURN_IF_ERROR(resolve_guide_length(guide_length_text, d.run, &guide_length));
  *geometry = horn_geometry(d.run.setup, d.design.horn, guide_length);
  return Status();
}

}  // namespace zolv
