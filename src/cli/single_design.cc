#include "cli/single_design.h"

#include "analysis/exact_design.h"
#include "base/shortest_text.h"

namespace zolv {

void add_single_design_options(CLI::App& cmd, SingleDesignOptions* options) {
  add_horn_options(cmd, &options->horn);
  add_target_options(cmd, &options->target);
  cmd.add_option("--s", options->s_text,
                 "phase error S of the first plane of the design (not with --gain)")
      ->type_name("S");
}

bool resolve_single_design(const SingleDesignOptions& given, CommandContext& context,
                           SingleDesign* out) {
  SingleDesignOptions options = given;
  Status usage = apply_target_options(&options.target, &options.horn);
  if (usage.ok() && options.horn.gain && options.target.exact) {
    usage = Status::Error("--exact excludes --gain: the gain fixes the horn");
  }
  if (usage.ok()) usage = resolve_horn(options.horn, &out->run);
  if (usage.ok()) usage = read_single_s(options.s_text, out->run, &out->s);
  if (!usage.ok()) {
    report_failure(context, kExitUsage, usage);
    return false;
  }
  for (const std::string& w : out->run.warnings) report_warning(context, w);
  if (out->run.gain_dbi) {
    const std::optional<HornDesign> design = gain_design(out->run);
    if (!design) {
      report_failure(context, kExitFailure, Status::Error(gain_miss_text(out->run)));
      return false;
    }
    out->design = *design;
    out->s = design->horn.s1;
    return true;
  }
  if (options.target.exact) {
    const ExactDesign exact = exact_design(out->run.setup, out->s);
    if (!exact.design) {
      report_failure(context, kExitFailure,
                     Status::Error("no exact horn for S = " + shortest_text(out->s) + ": " +
                                   exact_miss_text(out->run.setup, exact)));
      return false;
    }
    out->design = *exact.design;
    return true;
  }
  const std::optional<HornDesign> design = design_for_s(out->run, out->s);
  if (!design) {
    report_failure(context, kExitFailure,
                   Status::Error("no horn can be designed for S = " + shortest_text(out->s)));
    return false;
  }
  out->design = *design;
  return true;
}

Status read_single_s(const std::string& text, const HornRun& run, float* s) {
  if (run.gain_dbi) {
    if (!text.empty()) return Status::Error("--s excludes --gain: the gain fixes the horn");
    return Status();
  }
  if (text.empty()) return Status::Error("missing --s (or --gain instead of the taper)");
  return read_bounded("--s", text, 0, 1e9, s);
}

Status read_bounded(const std::string& option, const std::string& text, double low, double high,
                    float* value) {
  const std::optional<float> v = read_option_number(text);
  if (!v) return Status::Error(option + " " + text + ": not a number");
  if (!(*v > low && *v <= high)) {
    return Status::Error(option + " " + text + ": must be above " + shortest_text(low) +
                         " and at most " + shortest_text(high));
  }
  *value = *v;
  return Status();
}

Status resolve_guide_length(const std::string& text, const HornRun& run, float* length) {
  if (!text.empty()) return read_bounded("--guide-length", text, 0, 1000, length);
  *length = guide_wavelength(run.setup.wl, run.in.a);
  if (!std::isfinite(*length)) {
    return Status::Error(
        "the guide is below cut-off, so it has no guide wavelength: give --guide-length");
  }
  return Status();
}

Status single_geometry(const SingleDesign& d, const std::string& guide_length_text,
                       HornGeometry* geometry) {
  float guide_length = 0;
  ZOLV_RETURN_IF_ERROR(resolve_guide_length(guide_length_text, d.run, &guide_length));
  *geometry = horn_geometry(d.run.setup, d.design.horn, guide_length);
  return Status();
}

}  // namespace zolv
