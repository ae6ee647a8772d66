/*
 * Follows the chosen horn over a band with its sides, apexes and place in the dish held fixed. The
 * checks come before any write to the band, so a refused report leaves it untouched. Each
 * frequency then gets its own wavelength, guide state and noise.
 */
#include "dish/dish_band.h"

#include "design/design_setup.h"

namespace zolv {

Status dish_band(const DishReport& report, const BandSpan& span, DishBand* band) {
  if (!report.chosen) return Status::Error("no feed chosen: no band to give");
  const DishRow& row = report.rows[*report.chosen];
  // Tested before run is used as an index into runs below.
  if (!row.design || row.run >= report.runs.size()) {
    return Status::Error("the chosen feed is no designed horn: no band to give");
  }
  if (!row.result.feed_distance_cm) {
    return Status::Error("the chosen horn has no place in the dish: no band to give");
  }
  const HornRun& run = report.runs[row.run];
  const HornFeed built = horn_feed(run.setup, row.stored);
  band->design_ghz = run.in.f;
  band->row = *report.chosen;
  // Set once for all points: the feed is not moved as the frequency changes.
  band->feed_distance_cm = *row.result.feed_distance_cm;
  band->place = feed_place(report.geometry, report.reflector, band->feed_distance_cm);
  band->points.clear();
  for (float f : band_frequencies(span)) {
    DishBandPoint p;
    p.freq_ghz = f;
    p.wl = setup_at_frequency(run.setup, f).wl;
    p.guide = guide_state(run, f);
    // The same sides and apexes; only the wavelength changes. The tables'
    // phase centres belong to the design frequency.
    HornFeed feed = built;
    // Feed and aperture each hold the wavelength, so both must change together.
    feed.wl = p.wl;
    feed.aperture.wl_cm = p.wl;
    feed.centre_h_cm.reset();
    feed.centre_e_cm.reset();
    p.result = horn_dish_result(feed, report.geometry, report.reflector, band->feed_distance_cm);
    add_noise(report.noise, &p.result);
    band->points.push_back(std::move(p));
  }
  return Status();
}

}  // namespace zolv
