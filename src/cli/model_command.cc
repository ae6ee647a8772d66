/*
 * Designs one horn from the command's options and writes it as a solid in STL, OpenSCAD or STEP
 * form. run_model hands a horn of revolution to run_revolved_model at once and goes through the
 * pyramidal steps itself: design, flange, inner geometry, shell, file. Each step needs the result
 * of an earlier one, and an error in any of them returns before write_result is reached.
 * add_model_command only binds the options; the work happens when the returned function is called.
 */
#include "cli/model_command.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "base/shortest_text.h"
#include "cli/family_option.h"
#include "cli/flange_option.h"
#include "cli/helper_process.h"
#include "cli/revolved_model.h"
#include "cli/single_design.h"
#include "geometry/scad_file.h"
#include "geometry/stl_file.h"
#include "report/horn_caption.h"

namespace zolv {
namespace {

// The options are kept as text. The presets for format and wall go through the same checks as
// typed values, so a default needs no path of its own.
struct ModelCommandOptions {
  SingleDesignOptions design;
  std::string format = "stl";
  std::string wall = "2";
  std::string guide_length;
  FlangeOptionText flange;
  std::string output;
  FamilyTexts family;
};

Status run_model(const ModelCommandOptions& o, CommandContext& context) {
  std::optional<HornFamily> family;
  ZOLV_RETURN_IF_ERROR(read_family(o.family, &family));
  if (family) {
    // The format, wall, guide length and flange are passed on as typed, because none of them has
    // been read yet at this point.
    return run_revolved_model(
        {o.design, *family, o.family, {o.wall, o.guide_length, o.flange}, o.format, o.output},
        context);
  }
  ShellOptions shell_options;
  ZOLV_RETURN_IF_ERROR(read_choice("--format", o.format, {"stl", "scad", "step"}));
  ZOLV_RETURN_IF_ERROR(read_bounded("--wall", o.wall, 0, 100, &shell_options.wall));
  ChosenDesign d;
  // What the map says of such horns is advice on a prediction: a solid shows no prediction.
  ZOLV_RETURN_IF_ERROR(resolve_single_design(o.design, context, &d, MapWords::kOmit));
  std::string note;
  // The flange depends on the guide of the chosen run, so it is resolved after the design. It
  // completes shell_options, which both the shell and the file writers take.
  ZOLV_RETURN_IF_ERROR(resolve_flange(o.flange, d.run, &shell_options, &note));
  if (!note.empty()) report_warning(context, note);
  HornGeometry g;
  ZOLV_RETURN_IF_ERROR(single_geometry(d, o.guide_length, &g));
  HornShell shell;
  // Only the STL file uses shell; the other two formats are made from g and shell_options.
  // Building it first means that dimensions make_horn_shell refuses stop every format alike.
  ZOLV_RETURN_IF_ERROR(make_horn_shell(g, shell_options, &shell));
  // The flange's name, and that its dimensions are nominal, go with the file.
  const std::string flange_line =
      shell_options.standard == nullptr
          ? note
          : std::string(shell_options.standard->name) + " flange; " + kNominalNote;
  // The STEP description joins its parts with "; " on one line, while the OpenSCAD one puts them
  // on separate lines.
  if (o.format == "step") {
    std::string step;
    ZOLV_RETURN_IF_ERROR(run_step_writer(*context.processes, g, shell_options,
                                         "zolv pyramidal horn, " + s_caption(d.run, d.s, d.plan) +
                                             ", mm; " + inputs_caption(d.run, true) +
                                             (flange_line.empty() ? "" : "; " + flange_line),
                                         &step));
    return write_result(context, o.output, step);
  }
  if (o.format == "scad") {
    return write_result(context, o.output,
                        scad_file(g, shell_options,
                                  "zolv pyramidal horn, " + s_caption(d.run, d.s, d.plan) + "\n" +
                                      inputs_caption(d.run, true) +
                                      (flange_line.empty() ? "" : "\n" + flange_line)));
  }
  // A binary STL header has room for 80 bytes, and this caption marks a standard flange with
  // "(nominal)" instead of the full note. The note about a plate is not in it and reaches the user
  // only as the warning above.
  return write_result(
      context, o.output,
      stl_file(shell, "zolv horn " + s_caption(d.run, d.s, d.plan) + ", mm, " +
                          (shell_options.standard == nullptr
                               ? std::string()
                               : std::string(shell_options.standard->name) + " (nominal), ") +
                          inputs_caption(d.run, true)));
}

}  // namespace

CommandRun add_model_command(CLI::App& cmd) {
  // The returned function shares ownership of the options, so the strings CLI11 writes to while
  // parsing still exist after this function returns and when the command runs.
  auto options = std::make_shared<ModelCommandOptions>();
  cmd.description(
      "A solid model of the design of --s for making it: a shell of plane walls around "
      "the designed inner surfaces, in mm.");
  add_single_design_options(cmd, &options->design);
  cmd.add_option("--format", options->format,
                 "stl (binary), scad (OpenSCAD) or step (ISO 10303-21 AP214 solid, by the "
                 "zolv-step program; default stl)")
      ->type_name("FORMAT");
  cmd.add_option("--wall", options->wall, "wall thickness in mm (default 2)")->type_name("MM");
  cmd.add_option("--guide-length", options->guide_length,
                 "straight guide section in cm (default one guide wavelength)")
      ->type_name("CM");
  add_flange_option(cmd, &options->flange);
  add_family_options(cmd, &options->family);
  add_output_option(cmd, &options->output);
  return [options](CommandContext& context) { return run_model(*options, context); };
}

}  // namespace zolv
