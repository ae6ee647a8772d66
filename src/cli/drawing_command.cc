#include "cli/drawing_command.h"

#include <CLI/CLI.hpp>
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

Status run_drawing(const DrawingOptions& o, CommandContext& context) {
  SingleDesign d;
  ZOLV_RETURN_IF_ERROR(resolve_single_design(o.design, context, &d));
  HornGeometry g;
  ZOLV_RETURN_IF_ERROR(single_geometry(d, o.guide_length, &g));
  const HornRecord& k = d.design.horn;
  const PlaneValues h = plane_values(d.run.setup, k, Plane::kH);
  const PlaneValues e = plane_values(d.run.setup, k, Plane::kE);
  const std::vector<std::string> block = {
      "zolv pyramidal horn, " + s_caption(d.run, d.s, d.plan),
      inputs_caption(d.run),
      "guide " + fixed(d.run.in.a, 3) + " \xC3\x97 " + fixed(d.run.in.b, 3) +
          " cm; guide section one " +
          (o.guide_length.empty() ? std::string("guide wavelength") : std::string("as given")),
      "Sh = " + fixed(h.s, 4) + ", Se = " + fixed(e.s, 4),
      "Rh = " + fixed(h.slant, 3) + " cm, Re = " + fixed(e.slant, 3) + " cm (slant lengths)",
      "G = " + fixed(k.g, 2) + " dB" +
          (d.run.gain_dbi ? std::string()
                          : ", spillover level " + fixed(d.design.spillover, 2) + " dBi"),
      "inner surfaces; all dimensions in cm",
  };
  return write_result(context, o.output, horn_drawing_svg(g, block));
}

}  // namespace

CommandRun add_drawing_command(CLI::App& cmd) {
  auto options = std::make_shared<DrawingOptions>();
  cmd.description(
      "A dimensioned SVG drawing of the design of --s: both sections and the aperture.");
  add_single_design_options(cmd, &options->design);
  cmd.add_option("--guide-length", options->guide_length,
                 "straight guide section in cm (default one guide wavelength)")
      ->type_name("CM");
  add_output_option(cmd, &options->output);
  return [options](CommandContext& context) { return run_drawing(*options, context); };
}

}  // namespace zolv
