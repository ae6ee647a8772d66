// The picture of a sweep's collected cases: per finished case, how far the
// aperture tables' level at each plane's design angle lies from the
// simulated one, and the predicted gain from the simulated directivity,
// against the design angle. A map of where the tables hold.
#ifndef ZOLV_REPORT_SWEEP_MAP_H_
#define ZOLV_REPORT_SWEEP_MAP_H_

#include <string>

#include "sweep/sweep_outcome.h"

namespace zolv {

// An SVG document; `plan_name` goes in its title.
std::string sweep_map_svg(const SweepOutcome& outcome, const std::string& plan_name);

}  // namespace zolv

#endif  // ZOLV_REPORT_SWEEP_MAP_H_
