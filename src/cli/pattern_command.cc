#include "cli/pattern_command.h"

#include <memory>
#include <string>

#include "cli/single_design.h"
#include "design/horn_line.h"
#include "report/pattern_layouts.h"

namespace zolv {
namespace {

struct PatternOptions {
  SingleDesignOptions design;
  std::string step_text = "0.5";
  std::string format = "csv";
  std::string output;
};

void run_pattern(const PatternOptions& o, CommandContext& context) {
  PatternReport r;
  float step = 0;
  Status usage = read_bounded("--step", o.step_text, 0, 10, &step);
  if (usage.ok() && step < 0.01f) {
    usage = Status::Error("--step " + o.step_text + ": must be at least 0.01");
  }
  if (!usage.ok()) {
    report_failure(context, kExitUsage, usage);
    return;
  }
  SingleDesign d;
  if (!resolve_single_design(o.design, context, &d)) return;
  r.run = d.run;
  r.s = d.s;
  r.step = step;
  r.flags = d.flags;
  // The horn as the dialogue's analysis reads it back from the horn list.
  r.horn = stored_horn(d.design.horn);
  r.pattern = radiation_pattern(r.run.setup, r.horn, step);
  const std::string text = o.format == "json"  ? pattern_json(r)
                           : o.format == "svg" ? pattern_svg(r)
                           : o.format == "cut" ? pattern_cut(r)
                                               : pattern_csv(r);
  write_result(context, o.output, text);
}

}  // namespace

void add_pattern_command(CLI::App& app, CommandContext& context) {
  auto options = std::make_shared<PatternOptions>();
  CLI::App* cmd = app.add_subcommand(
      "pattern",
      "The predicted E- and H-plane patterns of the design of --s, from 0 degrees to "
      "the widest angle the pattern tables reach.");
  add_single_design_options(*cmd, &options->design);
  cmd->add_option("--step", options->step_text, "angle step in degrees, 0.01 to 10 (default 0.5)")
      ->type_name("DEG");
  cmd->add_option("--format", options->format, "csv, json, svg or cut (default csv)")
      ->check(CLI::IsMember({"csv", "json", "svg", "cut"}))
      ->type_name("FORMAT");
  add_output_option(*cmd, &options->output);
  cmd->callback([options, &context] { run_pattern(*options, context); });
}

}  // namespace zolv
