/*
 * Takes a feed from a pattern file instead of a designed horn: the file's cuts become a profile,
 * the profile is scored in the report's dish, and the outcome is added as a row for the usual feed
 * choice. The frequency is optional, and without it there is no wavelength to place the feed by.
 */
#include "dish/pattern_feed.h"

#include <algorithm>
#include <numbers>
#include <vector>

#include "base/shortest_text.h"
#include "base/to_float.h"
#include "dish/cut_reader.h"
#include "dish/dish_choice.h"
#include "tables/waveguides.h"

namespace zolv {

Status pattern_dish_feed(Env& env, const std::string& file, std::optional<float> freq_ghz,
                         DishReport* report) {
  std::optional<float> wl;
  if (freq_ghz) {
    report->freq_ghz = *freq_ghz;
    wl = to_float(kDialogueLightCmPerNs / *freq_ghz);
  }
  // Comes before the file is read, so an unusable dish is reported first.
  ZOLV_RETURN_IF_ERROR(check_dish(report->reflector, report->geometry, wl));
  std::string text;
  ZOLV_RETURN_IF_ERROR(env.ReadFile(file, &text));
  std::vector<FeedCut> cuts;
  ZOLV_RETURN_IF_ERROR(read_cuts(file, text, &cuts));
  FeedProfile profile;
  const Status s = cuts_profile(cuts, &profile);
  if (!s.ok()) return Status::Error(file + ": " + s.message());
  // The small tolerance keeps rounding from raising the warning for cuts that do reach 180
  // degrees.
  if (profile.reach < std::numbers::pi * (1 - 1e-9)) {
    report->warnings.push_back(
        file + " reaches " + shortest_text(to_float(profile.reach * 180 / std::numbers::pi)) +
        " degrees: the feed is taken to radiate nothing beyond, so the spillover efficiency is "
        "an upper bound");
  }
  DishRow row;
  // A Cassegrain dish's subreflector shadows its aperture whatever the feed.
  const std::optional<double> block = report->geometry.kind == ReflectorKind::kCassegrain
                                          ? std::optional<double>(report->geometry.sub_diameter_cm)
                                          : std::nullopt;
  // The phase centre of a long horn may lie far behind its aperture: the
  // search spans the focal length.
  const float limit = wl ? std::max(10 * *wl, report->geometry.focal_cm) : 0.0f;
  row.result = dish_result(profile, report->geometry, report->reflector, wl, limit, block);
  report->feed = "the pattern of " + file;
  if (!wl) {
    report->feed +=
        " (no --freq: no feed place or directivity; the efficiencies with the "
        "file's phase reference at the focus)";
  }
  if (!row.result.efficiency) row.reasons.push_back({SetAside::kNoNumber, std::nullopt});
  report->rows.push_back(std::move(row));
  // Chosen after the new row is in, since the choice is made over the report's rows.
  report->chosen = choose_feed(report->rows);
  return Status();
}

}  // namespace zolv
