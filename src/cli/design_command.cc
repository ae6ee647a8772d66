/*
 * Turns the option texts of a horn design run into one report and writes it as JSON, CSV or a
 * table. The family options decide the route first: a horn of revolution goes off to its own
 * single design, and the rest describes the pyramidal run. There the texts are adjusted for the
 * target options, checked for exclusions and read into numbers before the designs are computed; a
 * pick is then marked, warnings are sent out and the text is written. Each step returns its first
 * error, so a bad option leaves no result written.
 */
#include "cli/design_command.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

#include "analysis/design_result.h"
#include "analysis/exact_gain.h"
#include "analysis/pick_design.h"
#include "base/shortest_text.h"
#include "cli/family_option.h"
#include "cli/horn_options.h"
#include "cli/target_options.h"
#include "report/circular_layouts.h"
#include "report/design_layouts.h"
#include "report/design_notes.h"

namespace zolv {
namespace {

// Numbers stay text until the run reads them, so that an error can quote what the user wrote and
// an empty string can mean not given.
struct DesignOptions {
  HornOptionTexts horn;
  std::string s_text;
  std::vector<std::string> at_texts;
  std::string format = "table";
  std::string output;
  TargetOptions target;
  std::string pick;
  FamilyTexts family;
};

// --s S,...: none given is the first series.
Status read_s_values(const std::string& text, std::vector<float>* values) {
  for (const std::string& t : comma_items(text)) {
    if (t.empty()) return Status::Usage("--s " + text + ": give S values separated by commas");
    float s = 0;
    ZOLV_RETURN_IF_ERROR(read_number("--s", t, &s));
    ZOLV_RETURN_IF_ERROR(check_s(t, s));
    values->push_back(s);
  }
  return Status();
}

Status read_pairs(const std::vector<std::string>& texts, std::vector<AnglePair>* pairs) {
  for (const std::string& t : texts) {
    // The comma divides E from H: 10,15 gives 10 degrees in the E plane and 15 in the H plane.
    // Without a comma both halves are empty and the text is refused.
    const std::size_t comma = t.find(',');
    const std::optional<float> e =
        comma == std::string::npos ? std::nullopt : read_option_number(t.substr(0, comma));
    const std::optional<float> h =
        comma == std::string::npos ? std::nullopt : read_option_number(t.substr(comma + 1));
    if (!e || !h) {
      return Status::Usage("--at " + t + ": give an E-plane and an H-plane angle, E,H in degrees");
    }
    for (float deg : {*e, *h}) {
      // Put as a negated range, the test refuses a NaN too, since each comparison with it is
      // false.
      if (!(deg >= 0 && deg < 90)) {
        return Status::Usage("--at " + t + ": the angles must lie from 0 up to 90 degrees, 90 " +
                             "excluded");
      }
    }
    pairs->push_back({*e, *h});
  }
  return Status();
}

Status check_gain_run(const DesignOptions& o) {
  if (o.horn.gain.empty()) return Status();
  if (!o.s_text.empty()) return Status::Usage("--s excludes --gain: the gain fixes the horn");
  if (!o.pick.empty()) return Status::Usage("--pick excludes --gain: a gain run has one design");
  return Status();
}

// A horn of revolution: one design, at the rim phase error of --s.
Status run_circular_design(HornFamily family, const DesignOptions& o, CommandContext& context) {
  if (!o.at_texts.empty() || !o.pick.empty()) {
    return Status::Usage(std::string(o.at_texts.empty() ? "--pick" : "--at") +
                         " is the pyramidal horn's: a horn of revolution is one design");
  }
  ZOLV_RETURN_IF_ERROR(read_choice("--format", o.format, {"json", "csv", "table"}));
  CircularDesign d;
  // The design's warnings are written inside this call, so none are reported here.
  ZOLV_RETURN_IF_ERROR(
      resolve_circular_design(family, {o.horn, o.s_text, o.target}, o.family, context, &d));
  const std::string text = o.format == "json"  ? circular_design_json(d)
                           : o.format == "csv" ? circular_design_csv(d)
                                               : circular_design_table(d);
  return write_result(context, o.output, text);
}

Status run_design(DesignOptions o, CommandContext& context) {
  std::optional<HornFamily> family;
  ZOLV_RETURN_IF_ERROR(read_family(o.family, &family));
  if (family) return run_circular_design(*family, o, context);
  HornRun run;
  std::vector<float> s_values;
  std::vector<AnglePair> pairs;
  // Takes both structs by pointer and so may change the horn texts; the exclusion check and the
  // reading below must see them afterwards. The options arrive by value, which keeps such changes
  // out of the registered ones.
  ZOLV_RETURN_IF_ERROR(apply_target_options(&o.target, &o.horn));
  ZOLV_RETURN_IF_ERROR(check_gain_run(o));
  ZOLV_RETURN_IF_ERROR(read_horn_run(o.horn, &run));
  // Needs the gain that read_horn_run has just put in the run, and must come before the designs
  // are computed from that run.
  if (run.gain_dbi && o.target.exact) ZOLV_RETURN_IF_ERROR(solve_exact_gain(&run));
  ZOLV_RETURN_IF_ERROR(read_s_values(o.s_text, &s_values));
  ZOLV_RETURN_IF_ERROR(read_pairs(o.at_texts, &pairs));
  ZOLV_RETURN_IF_ERROR(read_choice("--format", o.format, {"json", "csv", "table"}));
  if (!o.pick.empty()) {
    ZOLV_RETURN_IF_ERROR(read_choice("--pick", o.pick, {"shortest", "gain", "flattest"}));
  }
  DesignReport report = compute_designs(
      run, s_values, pairs, o.target.exact ? DesignPlan::kExact : DesignPlan::kModifiedAngle);
  // Picking works on the finished report, since a rule compares the designs with one another; the
  // mark must be set before the layouts read it.
  if (const std::optional<PickRule> rule = pick_rule_named(o.pick)) {
    report.pick = pick_design(report, *rule);
  }
  for (const std::string& w : design_warnings(report)) report_warning(context, w);
  const std::string text = o.format == "json"  ? design_json(report)
                           : o.format == "csv" ? design_csv(report)
                                               : design_table(report);
  return write_result(context, o.output, text);
}

}  // namespace

CommandRun add_design_command(CLI::App& cmd) {
  // CLI11 fills these fields when it parses, after this function has returned. The returned
  // closure shares ownership, so the references bound below stay valid as long as it is kept.
  auto options = std::make_shared<DesignOptions>();
  cmd.description(
      "Designs the horns of a run: the first series S = 0.1 ... 1.0, or the S values of --s; or "
      "the optimum-gain horn of --gain.");
  add_horn_options(cmd, &options->horn);
  add_family_options(cmd, &options->family);
  cmd.add_option("--s", options->s_text,
                 "first-plane S values to design instead of the first series (comma-separated); "
                 "an S of the first series is that series horn, any other S is designed as a "
                 "further S of the dialogue")
      ->type_name("S,...");
  cmd.add_option("--at", options->at_texts,
                 "analyse each design at E-plane angle E and H-plane angle H, degrees "
                 "(repeatable)")
      ->type_name("E,H");
  add_target_options(cmd, &options->target);
  cmd.add_option("--pick", options->pick,
                 "choose one design and mark it: among the horns within 0.5 dB of the taper "
                 "at both design angles whose peak is on the axis, the shortest (least axial "
                 "length), the one of highest gain, or the flattest (least phase error, the "
                 "larger S of the two planes); ties go to the first listed")
      ->type_name("RULE");
  cmd.add_option("--format", options->format, "json, csv or table (default table)")
      ->type_name("FORMAT");
  add_output_option(cmd, &options->output);
  return [options](CommandContext& context) { return run_design(*options, context); };
}

}  // namespace zolv
