/*
 * Draws a designed horn of revolution as SVG text. The unit is checked first, then
 * resolve_revolved_solid supplies both the design and the shell, and the title block is filled
 * from that design before revolved_drawing_svg puts them together. `svg` is assigned last, so a
 * failed step leaves it as the caller had it.
 */
#include "cli/revolved_drawing_command.h"

#include "base/text.h"
#include "picture/revolved_drawing.h"
#include "report/circular_caption.h"

namespace zolv {

Status revolved_drawing(const RevolvedDrawingRequest& r, CommandContext& context,
                        std::string* svg) {
  if (!r.units.empty() && r.units != "mm") {
    return Status::Usage("--units " + r.units + ": a horn of revolution is drawn in mm");
  }
  RevolvedSolid solid;
  ZOLV_RETURN_IF_ERROR(
      resolve_revolved_solid(r.family, r.horn, r.family_texts, r.solid, context, &solid));
  const CircularDesign& d = solid.design;
  RevolvedDrawingOptions o;
  // Taken from the resolved options, not from the typed text, which is empty when the default wall
  // applies.
  o.wall_mm = solid.options.wall_mm;
  o.tolerance = r.tolerance.empty() ? "ISO 2768-m" : r.tolerance;
  // The guide line tests the same text for emptiness as resolve_revolved_solid does when it
  // chooses the section's length, so the two must change together.
  o.title_block = {
      std::string("zolv ") + family_name(d.horn.family) + " horn",
      "aperture " + decimals_text(d.horn.aperture_diameter_cm, 3) + " cm, flare " +
          decimals_text(d.flare_deg, 2) + " deg",
      circular_inputs_caption(d),
      "guide " + decimals_text(d.horn.guide_diameter_cm, 3) + " cm, its section " +
          (r.solid.guide_length.empty() ? std::string("one guide wavelength")
                                        : std::string("as given")),
      "slant length " + decimals_text(d.horn.slant_length_cm, 3) + " cm, axial " +
          decimals_text(d.axial_length_cm, 3) + " cm",
      "directivity " + decimals_text(d.directivity_dbi, 2) + " dBi (aperture theory)",
      "the solid, walls " + decimals_text(o.wall_mm, 2) + " mm; all dimensions in mm",
  };
  *svg = revolved_drawing_svg(d.horn, solid.shell, o);
  return Status();
}

}  // namespace zolv
