/*
 * Predicts the pattern of one horn and writes it as CSV, JSON, SVG or a cut file. run_pattern
 * checks the format and the step first, then either passes a horn of revolution to
 * run_circular_pattern or designs the pyramidal horn itself. Both paths go from design to report
 * to text and end in write_result, with warnings sent out before the result.
 */
#include "cli/pattern_command.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <string>

#include "analysis/circular_pattern_report.h"
#include "cli/circular_targets.h"
#include "cli/family_option.h"
#include "cli/single_design.h"
#include "report/circular_layouts.h"
#include "report/pattern_layouts.h"

namespace zolv {
namespace {

// step_text has no preset, unlike format, because a cut file must tell a step that was typed from
// one that was not.
struct PatternOptions {
  SingleDesignOptions design;
  std::string step_text;  // none: 0.5, or the horn's own for a cut file
  std::string format = "csv";
  std::string output;
  FamilyTexts family;
};

// A horn of revolution's pattern, by its aperture integral alone.
Status run_circular_pattern(HornFamily family, const PatternOptions& o, float step,
                            CommandContext& context) {
  CircularDesign d;
  ZOLV_RETURN_IF_ERROR(resolve_circular_design(family, o.design, o.family, context, &d));
  const CircularPatternReport r = circular_pattern_report(
      d, o.format == "cut" && o.step_text.empty() ? std::nullopt : std::optional<double>(step));
  // Whatever is not json, svg or cut falls through to CSV; run_pattern has already refused formats
  // outside these four.
  const std::string text = o.format == "json"  ? circular_pattern_json(r)
                           : o.format == "svg" ? circular_pattern_svg(r)
                           : o.format == "cut" ? circular_pattern_cut(r)
                                               : circular_pattern_csv(r);
  return write_result(context, o.output, text);
}

Status run_pattern(const PatternOptions& o, CommandContext& context) {
  float step = 0.5f;
  // Format and step are checked before the family is read, so the same limits hold for both kinds
  // of horn.
  ZOLV_RETURN_IF_ERROR(read_choice("--format", o.format, {"csv", "json", "svg", "cut"}));
  if (!o.step_text.empty()) {
    ZOLV_RETURN_IF_ERROR(read_bounded("--step", o.step_text, 0, 10, &step));
    // The limit is a float on purpose: a typed 0.01 is held as about 0.0099999998, which equals
    // 0.01f but would fall below the double 0.01 and be refused.
    if (step < 0.01f) return Status::Usage("--step " + o.step_text + ": must be at least 0.01");
  }
  std::optional<HornFamily> family;
  ZOLV_RETURN_IF_ERROR(read_family(o.family, &family));
  if (family) return run_circular_pattern(*family, o, step, context);
  ChosenDesign d;
  ZOLV_RETURN_IF_ERROR(resolve_single_design(o.design, context, &d));
  // A cut file's own step is the one the dish integrates the horn at.
  const PatternReport r = pattern_report(
      d, o.format == "cut" && o.step_text.empty() ? std::nullopt : std::optional<float>(step));
  // Gaps in the levels are only warned about; the pattern is still written.
  for (const LevelGap& g : r.gaps) report_warning(context, level_gap_warning(g));
  const std::string text = o.format == "json"  ? pattern_json(r)
                           : o.format == "svg" ? pattern_svg(r)
                           : o.format == "cut" ? pattern_cut(r)
                                               : pattern_csv(r);
  return write_result(context, o.output, text);
}

}  // namespace

CommandRun add_pattern_command(CLI::App& cmd) {
  // The options live on the heap and are shared with the returned function, since parsing fills
  // them and run_pattern reads them after this function has returned.
  auto options = std::make_shared<PatternOptions>();
  cmd.description(
      "The predicted E- and H-plane patterns of the design of --s, from 0 degrees to "
      "the widest angle the pattern tables reach.");
  add_single_design_options(cmd, &options->design);
  add_family_options(cmd, &options->family);
  cmd.add_option("--step", options->step_text,
                 "angle step in degrees, 0.01 to 10 (default 0.5; for a cut file the step the "
                 "dish integrates the horn at: 0.5, halved for each doubling of a side beyond 6 "
                 "wavelengths)")
      ->type_name("DEG");
  cmd.add_option("--format", options->format, "csv, json, svg or cut (default csv)")
      ->type_name("FORMAT");
  add_output_option(cmd, &options->output);
  return [options](CommandContext& context) { return run_pattern(*options, context); };
}

}  // namespace zolv
