/*
 * Turns the typed options of a horn of revolution into its design, its solid options and its
 * shell. The wall and the flange are checked before the design is computed. The guide length has
 * to wait, since its default needs the wavelength and guide diameter of the design. The shell
 * comes last, from the horn and the finished options.
 */
#include "cli/revolved_solid.h"

#include <cmath>

#include "cli/horn_options.h"
#include "tables/circular_guides.h"

namespace zolv {

Status resolve_revolved_solid(HornFamily family, const SingleDesignOptions& horn,
                              const FamilyTexts& family_texts, const RevolvedSolidTexts& t,
                              CommandContext& context, RevolvedSolid* solid) {
  float wall = 2;
  if (!t.wall.empty()) ZOLV_RETURN_IF_ERROR(read_bounded("--wall", t.wall, 0, 100, &wall));
  const std::string& name = t.flange.name;
  if (t.flange.given && !name.empty() && name != "plate" && name != "none") {
    return Status::Usage("--flange " + name +
                         ": the table's flanges are of rectangular guides; a horn of revolution "
                         "takes --flange (a plain plate) or none");
  }
  ZOLV_RETURN_IF_ERROR(
      resolve_circular_design(family, horn, family_texts, context, &solid->design));
  RevolvedOptions& o = solid->options;
  o.wall_mm = wall;
  // A bare --flange and --flange plate both give a plate; --flange none counts as given but gives
  // none.
  o.plate = t.flange.given && name != "none";
  if (!t.guide_length.empty()) {
    float length = 0;
    ZOLV_RETURN_IF_ERROR(read_bounded("--guide-length", t.guide_length, 0, 1000, &length));
    o.guide_length_cm = length;
  } else {
    // The function is passed half the diameter, the guide's radius.
    o.guide_length_cm =
        te11_guide_wavelength(solid->design.wl_cm, solid->design.horn.guide_diameter_cm / 2);
    // Stops a guide without a finite wavelength before its length reaches the shell.
    if (!std::isfinite(o.guide_length_cm)) {
      return Status::Usage(
          "the guide is below cut-off, so it has no guide wavelength: give --guide-length");
    }
  }
  // Cleared first because `solid` is the caller's and may hold an earlier note. The note is made
  // only for a bare --flange: whoever typed plate asked for just that.
  solid->plate_note.clear();
  if (o.plate && name != "plate") {
    solid->plate_note = "no standard flange is known for round guides: a plain plate instead";
    report_warning(context, solid->plate_note);
  }
  return make_revolved_shell(solid->design.horn, o, &solid->shell);
}

}  // namespace zolv
