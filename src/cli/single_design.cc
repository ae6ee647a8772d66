#include "cli/single_design.h"

#include "base/shortest_text.h"
#include "design/horn_verdict.h"
#include "report/design_notes.h"

namespace zolv {

void add_single_design_options(CLI::App& cmd, SingleDesignOptions* options) {
  add_horn_options(cmd, &options->horn);
  cmd.add_option("--s", options->s_text, "phase error S of the first plane of the design")
      ->required()
      ->type_name("S");
}

bool resolve_single_design(const SingleDesignOptions& options, CommandContext& context,
                           SingleDesign* out) {
  Status usage = resolve_horn(options.horn, &out->run);
  if (usage.ok()) usage = read_bounded("--s", options.s_text, 0, 1e9, &out->s);
  if (!usage.ok()) {
    report_failure(context, kExitUsage, usage);
    return false;
  }
  for (const std::string& w : out->run.warnings) report_warning(context, w);
  const std::optional<HornDesign> design = design_for_s(out->run, out->s);
  if (!design) {
    report_failure(context, kExitFailure,
                   Status::Error("no horn can be designed for S = " + shortest_text(out->s)));
    return false;
  }
  if (!accept_horn(out->run, out->s, *design, context, &out->flags)) return false;
  out->design = *design;
  return true;
}

bool accept_horn(const HornRun& run, float s, const HornDesign& design, CommandContext& context,
                 DesignFlags* flags) {
  const HornVerdict verdict = horn_verdict(run.setup, design);
  if (!verdict.ok()) {
    report_failure(context, kExitFailure, not_a_horn(run, s, verdict));
    return false;
  }
  const DesignFlags found = design_flags(run.setup, design);
  for (const std::string& w : flag_warnings(run, {{s, found}})) report_warning(context, w);
  if (flags) *flags = found;
  return true;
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
