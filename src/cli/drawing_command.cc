/*
 * Draws one horn as SVG and turns it into PDF when the output's name asks for it. A horn of
 * revolution is handed to revolved_drawing with its option texts. A pyramidal horn is designed
 * here and drawn either by its inner surfaces alone or, once a workshop option is given, as a
 * solid with walls and perhaps a flange. Each path ends in write_drawing, so the choice of format
 * is made in one place.
 */
#include "cli/drawing_command.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

#include "base/shortest_text.h"
#include "base/text.h"
#include "cli/family_option.h"
#include "cli/flange_option.h"
#include "cli/helper_process.h"
#include "cli/revolved_drawing_command.h"
#include "cli/single_design.h"
#include "picture/horn_drawing.h"
#include "picture/workshop_drawing.h"
#include "report/horn_caption.h"

namespace zolv {
namespace {

struct DrawingOptions {
  SingleDesignOptions design;
  std::string guide_length;
  std::string units;
  std::string wall;
  std::string tolerance;
  FlangeOptionText flange;
  std::string output;
  FamilyTexts family;
};

// The size test must come first: sizes are unsigned, so for "a" and ".pdf" the difference 1 - 4
// would wrap to a huge position and compare would throw.
bool ends_with(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The drawing as asked: SVG, or PDF through zolv-pdf for -o FILE.pdf.
Status write_drawing(CommandContext& context, const std::string& output, const std::string& svg) {
  // Both spellings are tried because the match minds case; a name ending in .Pdf gets SVG, as does
  // an empty name.
  if (!ends_with(output, ".pdf") && !ends_with(output, ".PDF")) {
    return write_result(context, output, svg);
  }
  std::string pdf;
  // %PDF- is the mark a PDF file starts with. If the helper fails, the return comes before the
  // output is written.
  ZOLV_RETURN_IF_ERROR(run_helper(*context.processes, "zolv-pdf", {}, svg, "%PDF-", &pdf));
  return write_result(context, output, pdf);
}

Status run_drawing(const DrawingOptions& o, CommandContext& context) {
  std::optional<HornFamily> family;
  ZOLV_RETURN_IF_ERROR(read_family(o.family, &family));
  // Wall, units and tolerance go on as typed; the checks of them further down are for the
  // pyramidal horn only.
  if (family) {
    std::string svg;
    ZOLV_RETURN_IF_ERROR(revolved_drawing(
        {o.design, *family, o.family, {o.wall, o.guide_length, o.flange}, o.units, o.tolerance},
        context, &svg));
    return write_drawing(context, o.output, svg);
  }
  ChosenDesign d;
  // What the map says of such horns is advice on a prediction: a drawing shows no prediction.
  ZOLV_RETURN_IF_ERROR(resolve_single_design(o.design, context, &d, MapWords::kOmit));
  HornGeometry g;
  ZOLV_RETURN_IF_ERROR(single_geometry(d, o.guide_length, &g));
  const HornRecord& k = d.design.horn;
  const PlaneValues h = plane_values(d.run.setup, k, Plane::kH);
  const PlaneValues e = plane_values(d.run.setup, k, Plane::kE);
  // The last line has to stay last, because the workshop's drawing overwrites it through back().
  // The bytes C3 97 are the multiplication sign in UTF-8.
  const std::vector<std::string> block = {
      "zolv pyramidal horn, " + s_caption(d.run, d.s, d.plan),
      inputs_caption(d.run),
      "guide " + decimals_text(d.run.in.a, 3) + " \xC3\x97 " + decimals_text(d.run.in.b, 3) +
          " cm; guide section one " +
          (o.guide_length.empty() ? std::string("guide wavelength") : std::string("as given")),
      "Sh = " + decimals_text(h.s, 4) + ", Se = " + decimals_text(e.s, 4),
      "Rh = " + decimals_text(h.slant, 3) + " cm, Re = " + decimals_text(e.slant, 3) +
          " cm (slant lengths)",
      "G = " + decimals_text(k.g, 2) + " dB" +
          (d.run.gain_dbi ? std::string()
                          : ", spillover level " + decimals_text(d.design.spillover, 2) + " dBi"),
      "inner surfaces; all dimensions in cm",
  };
  // The drawing of the inner surfaces in cm, unless the workshop's is asked.
  const bool workshop =
      !o.units.empty() || !o.wall.empty() || !o.tolerance.empty() || o.flange.given;
  // One of the four options is enough to leave this path, even --units cm, which changes no unit.
  if (!workshop) return write_drawing(context, o.output, horn_drawing_svg(g, block));

  ShellOptions shell_options;
  // The default follows the flange: --flange alone gives mm, --wall 3 alone gives cm.
  const std::string units = o.units.empty() ? (o.flange.given ? "mm" : "cm") : o.units;
  ZOLV_RETURN_IF_ERROR(read_choice("--units", units, {"mm", "cm"}));
  ZOLV_RETURN_IF_ERROR(
      read_bounded("--wall", o.wall.empty() ? "2" : o.wall, 0, 100, &shell_options.wall));
  std::string note;
  // The flange goes into the same shell_options as the wall, so it must be settled before the
  // shell is made from them.
  ZOLV_RETURN_IF_ERROR(resolve_flange(o.flange, d.run, &shell_options, &note));
  if (!note.empty()) report_warning(context, note);
  HornShell shell;
  ZOLV_RETURN_IF_ERROR(make_horn_shell(g, shell_options, &shell));
  WorkshopDrawingOptions w;
  w.mm = units == "mm";
  w.tolerance = o.tolerance.empty() ? "ISO 2768-m" : o.tolerance;
  w.title_block = block;
  // The 2 repeats the wall's default from above, as the option's text may be empty; the two must
  // change together.
  w.title_block.back() = "the solid, walls " + (o.wall.empty() ? std::string("2") : o.wall) +
                         " mm; all dimensions in " + units;
  return write_drawing(context, o.output, workshop_drawing_svg(g, shell_options, shell, w));
}

}  // namespace

// The options are shared because they must outlive this function: CLI11 writes into them while
// parsing, and the command reads them when it runs. After the return only the callback keeps them
// alive, so it must not be dropped before parsing.
CommandRun add_drawing_command(CLI::App& cmd) {
  auto options = std::make_shared<DrawingOptions>();
  cmd.description(
      "A dimensioned SVG (or PDF) drawing of the design of --s: both sections and the aperture; "
      "with --units, --wall, --tolerance or --flange the drawing a workshop makes the horn "
      "from: the solid's sections, the flange and its holes, in mm by default with --flange.");
  add_single_design_options(cmd, &options->design);
  cmd.add_option("--guide-length", options->guide_length,
                 "straight guide section in cm (default one guide wavelength)")
      ->type_name("CM");
  cmd.add_option("--units", options->units,
                 "mm or cm: the workshop's drawing in these (default mm with --flange, else cm)")
      ->type_name("UNITS");
  cmd.add_option("--wall", options->wall,
                 "wall thickness in mm of the workshop's drawing (default 2)")
      ->type_name("MM");
  cmd.add_option("--tolerance", options->tolerance,
                 "the general tolerances the workshop's drawing states (default ISO 2768-m)")
      ->type_name("TEXT");
  add_flange_option(cmd, &options->flange);
  add_family_options(cmd, &options->family);
  add_output_option(cmd, &options->output);
  return [options](CommandContext& context) { return run_drawing(*options, context); };
}

}  // namespace zolv
