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

#include "analysis/design_plan.h"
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
  std::optional<FeedPlace> place;                 // of the feed at feed_distance_cm
  std::optional<float> centre_h_cm, centre_e_cm;  // the distances the phase centres imply
  std::optional<float> mean_centre_loss_db;       // feed at their mean instead
  // Rim illumination, dB: the feed's level at the edge angle less the space
  // loss, in the H (phi 0) and E (phi 90) planes; not of an offset dish.
  std::optional<float> edge_h_db, edge_e_db;
  // An offset dish: the aperture field's power at its upper and lower rim
  // against the aperture's centre, dB, and the far field's peak cross-polar
  // level against the co-polar peak, dB.
  std::optional<float> upper_rim_db, lower_rim_db, cross_peak_db;
  // The shadow of the feed (prime focus) or the subreflector (Cassegrain) on
  // the aperture field, as a factor of the directivity: |1 - I_b / I|^2, I
  // the aperture integral and I_b its part inside the shadow's circle.
  std::optional<float> blockage;
  std::optional<float> feed_directivity_dbi;  // the pattern's own
  // Noise: the spillover's share of the antenna temperature and the G/T.
  std::optional<float> spill_noise_k, g_over_t_db;
};

// The result of a feed of profile p in the dish; wl (cm) none when unknown.
// The search for the feed's place spans +-limit_cm; block_cm, the diameter
// of a blocking circle on the axis, when known; fixed_cm, a place given
// instead of sought (a built feed's).
DishResult dish_result(const FeedProfile& p, const DishGeometry& g, const Reflector& r,
                       std::optional<float> wl, float limit_cm,
                       std::optional<double> block_cm = std::nullopt,
                       std::optional<float> fixed_cm = std::nullopt);

// The diameter of the circle a horn of sides a and b shadows: of the same
// area as its aperture.
double horn_shadow_cm(double a_cm, double b_cm);

// The spilled power sees the ground at t_ground (the sky taken as cold):
// (1 - e_sp) t_ground; with a receiver's temperature, the dish's directivity
// (blockage counted) over their sum.
struct NoiseInputs {
  float t_ground_k = 290;
  std::optional<float> t_receiver_k;
};
void add_noise(const NoiseInputs& noise, DishResult* result);

// A designed horn in the dish (see horn_feed), at fixed_cm when given.
DishResult horn_dish_result(const HornFeed& feed, const DishGeometry& g, const Reflector& r,
                            std::optional<float> fixed_cm = std::nullopt);
// A pattern p of that horn (its own, or a simulated one) in the dish, its
// place sought and its shadow counted as the horn's.
DishResult horn_pattern_dish_result(const HornFeed& feed, const FeedProfile& p,
                                    const DishGeometry& g, const Reflector& r,
                                    std::optional<float> fixed_cm = std::nullopt);

// Why a row is not the chosen feed. Every reason that holds is kept, the
// most telling first.
enum class SetAside {
  kNoDesign,       // the plan gives no aperture (DishRow::unsolved says why)
  kBeyondTables,   // its aperture or S lies where the tables do not reach
  kNotHorn,        // its numbers are no horn (DishRow::verdict)
  kTaperMissed,    // its own analysis misses the taper, by `figure` dB
  kSplitBeam,      // its peak is off the axis
  kWiderThanDish,  // its larger side, `figure` cm, is not below the dish's diameter
  kNoNumber,       // no efficiency in this dish (DishResult::why_none)
  kLower,          // a feed to choose whose e_ap lies `figure` below the chosen one's
};

struct SetAsideReason {
  SetAside why = SetAside::kNoDesign;
  std::optional<float> figure;
};

struct DishRow {
  std::optional<float> taper_db;  // the run's taper; none for a gain run or a pattern
  float s = 0;                    // first plane's S; 0 for a pattern
  std::size_t run = 0;            // its run in DishReport::runs (horn rows)
  std::optional<HornDesign> design;
  std::string unsolved;              // no design: why
  HornVerdict verdict;               // of a design
  std::optional<DesignFlags> flags;  // of a horn
  float axial_length = 0;            // cm, guide to aperture
  std::optional<PlaneValues> h, e;   // of the design
  HornRecord stored;                 // as the analysis takes it
  DishResult result;
  std::vector<SetAsideReason> reasons;  // empty: the chosen feed, or one that may be
};

// The designs of `run` for `s_values` (the first series when empty), each in
// the dish, with the reasons that rule them out as the feed: a design the
// plan does not solve, one beyond the tables, not a horn, missing the taper by
// its own analysis, with its peak off the axis, as wide as the dish, or
// without efficiency. A small aperture or a low gain is said, not ruled out:
// feeds of deep dishes are small horns.
std::vector<DishRow> horn_rows(const HornRun& run, std::optional<float> taper_db,
                               const std::vector<float>& s_values, DesignPlan plan,
                               const DishGeometry& g, const Reflector& r);

// The row of highest aperture efficiency among those with no reason against
// them (the first of equals); every other such row gets kLower. None when no
// row may be chosen.
std::optional<std::size_t> choose_feed(std::vector<DishRow>& rows);

// What `zolv dish` found: the dish, the feeds in it and the one chosen.
struct DishReport {
  Reflector reflector;
  DishGeometry geometry;
  std::string feed;  // where the feeds come from, for the reader
  std::optional<float> freq_ghz;
  bool taper_scan = false;  // the rows span tapers (else one taper's S values)
  DesignPlan plan = DesignPlan::kExact;
  std::vector<HornRun> runs;  // one per taper designed (horn rows)
  // Tapers of the scan no horn from the tables gives at the edge angle: the
  // angle widened for the obliquity factor reaches 90 degrees.
  std::vector<float> skipped_tapers;
  std::vector<DishRow> rows;
  std::optional<std::size_t> chosen;
  std::vector<std::string> warnings;
  NoiseInputs noise;
};

}  // namespace zolv

#endif  // ZOLV_DISH_DISH_FEED_H_
