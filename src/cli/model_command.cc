#include "cli/model_command.h"

#include <memory>
#include <string>

#include "base/shortest_text.h"
#include "cli/single_design.h"
#include "geometry/scad_file.h"
#include "geometry/stl_file.h"
#include "report/horn_caption.h"

namespace zolv {
namespace {

struct ModelOptions {
  SingleDesignOptions design;
  std::string format = "stl";
  std::string wall = "2";
  std::string guide_length;
  bool flange = false;
  std::string output;
};

void run_model(const ModelOptions& o, CommandContext& context) {
  ShellOptions shell_options;
  shell_options.flange = o.flange;
  Status usage = read_bounded("--wall", o.wall, 0, 100, &shell_options.wall);
  if (!usage.ok()) {
    report_failure(context, kExitUsage, usage);
    return;
  }
  SingleDesign d;
  if (!resolve_single_design(o.design, context, &d)) return;
  HornGeometry g;
  usage = single_geometry(d, o.guide_length, &g);
  HornShell shell;
  if (usage.ok()) usage = make_horn_shell(g, shell_options, &shell);
  if (!usage.ok()) {
    report_failure(context, kExitUsage, usage);
    return;
  }
  if (o.format == "scad") {
    write_result(context, o.output,
                 scad_file(g, shell_options,
                           "zolv pyramidal horn, " + s_caption(d.run, d.s) + "\n" +
                               inputs_caption(d.run, true)));
  } else {
    write_result(context, o.output,
                 stl_file(shell, "zolv horn " + s_caption(d.run, d.s) + ", mm, " +
                                     inputs_caption(d.run, true)));
  }
}

}  // namespace

void add_model_command(CLI::App& app, CommandContext& context) {
  auto options = std::make_shared<ModelOptions>();
  CLI::App* cmd = app.add_subcommand(
      "model",
      "A solid model of the design of --s for making it: a shell of plane walls around "
      "the designed inner surfaces, in mm.");
  add_single_design_options(*cmd, &options->design);
  cmd->add_option("--format", options->format, "stl (binary) or scad (default stl)")
      ->check(CLI::IsMember({"stl", "scad"}))
      ->type_name("FORMAT");
  cmd->add_option("--wall", options->wall, "wall thickness in mm (default 2)")->type_name("MM");
  cmd->add_option("--guide-length", options->guide_length,
                  "straight guide section in cm (default one guide wavelength)")
      ->type_name("CM");
  cmd->add_flag("--flange", options->flange,
                "a plain rectangular flange at the guide's end (10 mm wide, 4 mm thick)");
  add_output_option(*cmd, &options->output);
  cmd->callback([options, &context] { run_model(*options, context); });
}

}  // namespace zolv
