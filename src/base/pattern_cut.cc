/*
 * Walks neighbouring steps and interpolates in dB; comparisons with NaN are false, so no crossing
 * is found next to a missing level.
 */
#include "base/pattern_cut.h"

#include <cstddef>
#include <limits>

namespace zolv {

double level_at(const std::vector<double>& deg, const std::vector<double>& db, double at) {
  for (std::size_t k = 1; k < deg.size(); ++k) {
    if (at >= deg[k - 1] && at <= deg[k]) {
      const double f = (at - deg[k - 1]) / (deg[k] - deg[k - 1]);
      return db[k - 1] + f * (db[k] - db[k - 1]);
    }
  }
  return std::numeric_limits<double>::quiet_NaN();
}

double first_crossing(const std::vector<double>& deg, const std::vector<double>& db, double level) {
  for (std::size_t k = 1; k < db.size(); ++k) {
    // The two levels differ here, so the divisor is above zero: -5 to -15 crosses -10 at 5 / 10 of
    // the step.
    if (db[k - 1] >= level && db[k] < level) {
      return deg[k - 1] + (deg[k] - deg[k - 1]) * (db[k - 1] - level) / (db[k - 1] - db[k]);
    }
  }
  return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace zolv
