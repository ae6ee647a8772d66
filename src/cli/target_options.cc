/*
 * Turns full beam widths into the taper and design angles of a horn. apply_target_options refuses
 * options that would fix the same quantities twice, has read_widths halve the two widths, and
 * tests each half-angle against what the tables can give. Only then does it write to the horn and
 * switch on the exact solution, so a refused request changes neither.
 */
#include "cli/target_options.h"

#include <CLI/CLI.hpp>
#include <vector>

#include "base/shortest_text.h"
#include "cli/horn_options.h"
#include "design/design_setup.h"

namespace zolv {
namespace {

// "E,H" full widths as half-angles; both above 0 and below 180 degrees.
Status read_widths(const std::string& option, const std::string& given, double* e_half,
                   double* h_half) {
  const std::vector<std::string> texts = comma_items(given);
  // A wrong number of items gives nullopt, so the one test below covers the count, unreadable
  // numbers and the range.
  const std::optional<float> e = texts.size() == 2 ? read_option_number(texts[0]) : std::nullopt;
  const std::optional<float> h = texts.size() == 2 ? read_option_number(texts[1]) : std::nullopt;
  // The ranges are negated so that a NaN is refused too. A text of 30,40 passes and gives
  // half-angles of 15 for E and 20 for H.
  if (!e || !h || !(*e > 0 && *e < 180) || !(*h > 0 && *h < 180)) {
    return Status::Usage(option + " " + given +
                         ": give the full E-plane and H-plane widths, E,H in degrees, each above 0 "
                         "and below 180");
  }
  *e_half = static_cast<double>(*e) / 2;
  *h_half = static_cast<double>(*h) / 2;
  return Status();
}

}  // namespace

void add_target_options(CLI::App& cmd, TargetOptions* options) {
  cmd.add_flag("--exact", options->exact,
               "solve each plane's aperture so that the predicted pattern is at the taper exactly "
               "at its design angle, instead of widening the angles as the dialogue does");
  cmd.add_option("--beamwidth", options->beamwidth,
                 "instead of --taper and the angles: full -3 dB widths of the E and H planes, "
                 "degrees (a 3 dB taper at half of each; implies --exact)")
      ->type_name("E,H");
  cmd.add_option("--beamwidth-10", options->beamwidth_10,
                 "the same with full -10 dB widths (a 10 dB taper at half of each)")
      ->type_name("E,H");
}

// Meant to run before the exact flag is read, because a beamwidth sets that flag in `options`.
Status apply_target_options(TargetOptions* options, const HornOptionTexts& typed,
                            HornOptions* horn) {
  const bool three = !options->beamwidth.empty();
  const bool ten = !options->beamwidth_10.empty();
  // Without a beamwidth nothing is touched, and a typed --exact stands as it is.
  if (!three && !ten) return Status();
  if (three && ten) return Status::Usage("--beamwidth and --beamwidth-10 exclude each other");
  const std::string option = three ? "--beamwidth" : "--beamwidth-10";
  // Looks at the typed texts, so even a value equal to the one the widths would give is refused.
  if (!typed.taper.empty() || !typed.h_angle.empty() || !typed.e_angle.empty() ||
      !typed.gain.empty()) {
    return Status::Usage(option + " excludes --taper, --h-angle, --e-angle and --gain: the " +
                         "widths give the taper and the angles");
  }
  double e = 0;
  double h = 0;
  ZOLV_RETURN_IF_ERROR(
      read_widths(option, three ? options->beamwidth : options->beamwidth_10, &e, &h));
  const float taper = three ? 3.0f : 10.0f;
  // A width below 180 can still be too wide, since the half-angle is widened before it is used.
  // Both planes are tested before the horn is written, and the message names the first that fails,
  // E before H.
  for (const auto& [plane, half] : {std::pair{"E", e}, std::pair{"H", h}}) {
    if (widened_below_right_angle(taper, static_cast<float>(half))) continue;
    return Status::Usage(option + " " + (three ? options->beamwidth : options->beamwidth_10) +
                         ": half the " + plane + "-plane width, " +
                         shortest_text(static_cast<float>(half)) +
                         " deg, lies beyond the angle at which a horn from the tables gives " +
                         shortest_text(taper) +
                         " dB (the angle widened for the obliquity factor passes 90 deg); ask "
                         "a narrower width (deg)");
  }
  horn->taper = taper;
  horn->e_angle = static_cast<float>(e);
  horn->h_angle = static_cast<float>(h);
  // The widths are asked for as the pattern's own, so the apertures must be solved for them;
  // resolve_single_design picks its plan from this flag.
  options->exact = true;
  return Status();
}

}  // namespace zolv
