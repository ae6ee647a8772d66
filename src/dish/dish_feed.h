// A feed judged in a dish: its efficiencies with the feed where they are
// highest, the dish's directivity, the illumination of the rim, and where the
// feed goes. And the rows of `zolv dish`: the horns designed for the dish
// (one run per taper), or a pattern read from a file, the best one chosen.
#ifndef ZOLV_DISH_DISH_FEED_H_
#define ZOLV_DISH_DISH_FEED_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analysis/design_result.h"
#include "dish/dish_efficiency.h"
#include "dish/dish_geometry.h"
#include "dish/feed_profile.h"
#include "dish/horn_feed.h"

namespace zolv {

struct DishResult {
  std::optional<Efficiency> efficiency;  // with the feed at feed_distance_cm (or as given)
  std::string why_none;                  // when there is no efficiency
  std::optional<float> directivity_dbi;  // needs the wavelength
  // The feed's aperture (its phase reference) from the focal point towards
  // the dish, where the aperture efficiency is highest; needs the wavelength.
  std::optional<float> feed_distance_cm;
  std::optional<float> centre_h_cm, centre_e_cm;  // the distances the phase centres imply
  std::optional<float> mean_centre_loss_db;       // feed at their mean instead
  // Rim illumination, dB: the feed's level at the edge angle less the space
  // loss, in the H (phi 0) and E (phi 90) planes.
  std::optional<float> edge_h_db, edge_e_db;
};

// The result of a feed of profile p in the dish; wl (cm) none when unknown.
// The search for the feed's place spans +-limit_cm.
DishResult dish_result(const FeedProfile& p, const DishGeometry& g, const Reflector& r,
                       std::optional<float> wl, float limit_cm);

// A designed horn in the dish (see horn_feed).
DishResult horn_dish_result(const HornFeed& feed, const DishGeometry& g, const Reflector& r);

// Whether a design of a run may be chosen as the feed: a horn (its verdict)
// that meets the taper at the edge angle by its own analysis, its peak on the
// axis, its edge within the tables and its S within their rows (its flags).
// A small aperture or a low gain is said, not ruled out: feeds of deep
// dishes are small horns.
bool feed_candidate(const DesignRow& row);

struct DishRow {
  std::optional<float> taper_db;  // the run's taper; none for a gain run or a pattern
  float s = 0;                    // first plane's S; 0 for a pattern
  std::optional<HornDesign> design;
  std::optional<PlaneValues> h, e;  // of the design
  HornRecord stored;                // as the analysis takes it
  bool candidate = false;
  DishResult result;
};

// The designs of `run` for `s_values` (the first series when empty), each in
// the dish; their taper is taper_db.
std::vector<DishRow> horn_rows(const HornRun& run, std::optional<float> taper_db,
                               const std::vector<float>& s_values, DesignPlan plan,
                               const DishGeometry& g, const Reflector& r);

// The candidate of highest aperture efficiency (the first of equals); none
// when no candidate has one.
std::optional<std::size_t> choose_feed(const std::vector<DishRow>& rows);

// What `zolv dish` found: the dish, the feeds in it and the one chosen.
struct DishReport {
  Reflector reflector;
  DishGeometry geometry;
  std::string feed;  // where the feeds come from, for the reader
  std::optional<float> freq_ghz;
  bool taper_scan = false;  // the rows span tapers (else one taper's S values)
  std::vector<DishRow> rows;
  std::optional<std::size_t> chosen;
  std::vector<std::string> warnings;
};

}  // namespace zolv

#endif  // ZOLV_DISH_DISH_FEED_H_
