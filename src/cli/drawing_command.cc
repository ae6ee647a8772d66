#include "cli/drawing_command.h"

#include <memory>
#include <string>
#include <vector>

#include "base/shortest_text.h"
#include "cli/single_design.h"
#include "picture/horn_drawing.h"
#include "report/horn_caption.h"

namespace zolv {
namespace {

struct DrawingOptions {
  SingleDesignOptions design;
  std::string guide_length;
  std::string output;
};

std::string fixed(float v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
  return buf;
}

void run_drawing(const DrawingOptions& o, CommandContext& context) {
  SingleDesign d;
  if (!resolve_single_design(o.design, context, &d)) return;
  HornGeometry g;
  const Status usage = single_geometry(d, o.guide_length, &g);
  if (!usage.ok()) {
    report_failure(context, kExitUsage, usage);
    return;
  }
  const HornRecord& h = d.design.horn;
  const bool h_first = d.run.setup.first == Plane::kH;
  const std::vector<std::string> block = {
      "zolv pyramidal horn, " + s_caption(d.run, d.s),
      inputs_caption(d.run),
      "guide " + fixed(d.run.in.a, 3) + " \xC3\x97 " + fixed(d.run.in.b, 3) +
          " cm; guide section one " +
          (o.guide_length.empty() ? std::string("guide wavelength") : std::string("as given")),
      "Sh = " + fixed(h_first ? h.s1 : h.s2, 4) + ", Se = " + fixed(h_first ? h.s2 : h.s1, 4),
      "Rh = " + fixed(h_first ? h.r1 : h.r2, 3) + " cm, Re = " + fixed(h_first ? h.r2 : h.r1, 3) +
          " cm (slant lengths)",
      "G = " + fixed(h.g, 2) + " dB" +
          (d.run.gain_dbi ? std::string()
                          : ", spillover level " + fixed(d.design.spillover, 2) + " dBi"),
      "inner surfaces; all dimensions in cm",
  };
  write_result(context, o.output, horn_drawing_svg(g, block));
}

}  // namespace

void add_drawing_command(CLI::App& app, CommandContext& context) {
  auto options = std::make_shared<DrawingOptions>();
  CLI::App* cmd = app.add_subcommand(
      "drawing", "A dimensioned SVG drawing of the design of --s: both sections and the aperture.");
  add_single_design_options(*cmd, &options->design);
  cmd->add_option("--guide-length", options->guide_length,
                  "straight guide section in cm (default one guide wavelength)")
      ->type_name("CM");
  add_output_option(*cmd, &options->output);
  cmd->callback([options, &context] { run_drawing(*options, context); });
}

}  // namespace zolv
