/*
 * Carries a designed horn through to a feed profile: plane values become an aperture, the aperture
 * a pattern, the pattern cuts, and cuts_profile reduces those.
 */
#include "dish/horn_feed.h"

#include <complex>

#include "analysis/horn_analysis.h"
#include "design/horn_design.h"

namespace zolv {

HornFeed horn_feed(const DesignSetup& setup, const HornRecord& horn) {
  HornFeed f;
  f.h = plane_values(setup, horn, Plane::kH);
  f.e = plane_values(setup, horn, Plane::kE);
  f.wl = setup.wl;
  // A centre stays empty when phase_centre finds none; horn_profile reads the aperture alone, so
  // it works without either.
  if (auto c = phase_centre(Plane::kH, f.h.s, f.h.slant)) f.centre_h_cm = c->length;
  if (auto c = phase_centre(Plane::kE, f.e.s, f.e.slant)) f.centre_e_cm = c->length;
  f.aperture = aperture_horn(f.h, f.e, f.wl);
  return f;
}

std::vector<FeedCut> horn_cuts(const AperturePattern& pattern, double step_deg) {
  std::vector<FeedCut> out;
  for (const PatternCut& c : feed_cuts(pattern, step_deg)) {
    FeedCut f;
    f.phi_deg = static_cast<float>(c.phi_deg);
    for (std::size_t i = 0; i < c.theta_deg.size(); ++i) {
      f.theta_deg.push_back(static_cast<float>(c.theta_deg[i]));
      f.co.push_back(std::complex<float>(c.co[i]));
      f.cross.push_back(std::complex<float>(c.cross[i]));
    }
    out.push_back(std::move(f));
  }
  return out;
}

Status horn_profile(const HornFeed& feed, FeedProfile* profile) {
  const AperturePattern pattern = aperture_pattern(feed.aperture);
  // The step is derived from the same pattern that is sampled, and any refusal by cuts_profile is
  // passed to the caller.
  const std::vector<FeedCut> cuts = horn_cuts(pattern, feed_cut_step(pattern));
  return cuts_profile(cuts, profile);
}

}  // namespace zolv
