/*
 * Picks from the tables the guide that suits a frequency best. Guides that do not carry f in a
 * single mode with 5 % to spare are passed over; of the others the nearest on a log scale wins, so
 * a factor above counts like the same factor below. Nothing fitting gives nullopt, and a tie keeps
 * the earlier guide.
 */
#include "tables/band_guides.h"

#include <cmath>
#include <sstream>

namespace zolv {

std::optional<NamedGuide> rectangular_guide_for(double f) {
  std::optional<NamedGuide> best;
  double least = 0;
  std::istringstream names(guide_names());
  for (std::string name; names >> name;) {
    const std::optional<NamedGuide> g = find_guide(name);
    const double te10 = cutoff_ghz(g->a, kLightCmPerNs);
    // Half of `a` gives the TE20 cut-off and `b` that of TE01; the lower one ends the single-mode
    // band.
    const double next =
        std::min(cutoff_ghz(g->a / 2, kLightCmPerNs), cutoff_ghz(g->b, kLightCmPerNs));
    if (!(f > 1.05 * te10 && f < 0.95 * next)) continue;
    const double off = std::fabs(std::log(f / (1.5 * te10)));
    if (!best || off < least) best = g, least = off;
  }
  return best;
}

std::optional<CircularGuide> circular_guide_for(double f) {
  std::optional<CircularGuide> best;
  double least = 0;
  for (const CircularGuide& g : circular_guide_table()) {
    const CircularCutoffs c = circular_cutoffs(g.diameter_cm());
    if (!(f > 1.05 * c.te11 && f < 0.95 * c.tm01)) continue;
    const double off = std::fabs(std::log(f / std::sqrt(c.te11 * c.tm01)));
    if (!best || off < least) best = g, least = off;
  }
  return best;
}

}  // namespace zolv
