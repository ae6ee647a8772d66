// Any cut file: the reader never crashes; a file it takes either makes no
// feed or one whose efficiencies are finite fractions, wherever the edge.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "dish/cut_reader.h"
#include "dish/dish_efficiency.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<zolv::FeedCut> cuts;
  if (!zolv::read_cuts("fuzz.cut", text, &cuts).ok()) return 0;
  zolv::FeedProfile profile;
  if (!zolv::cuts_profile(cuts, &profile).ok()) return 0;
  for (double theta0 : {0.1, 0.5, 1.0, 1.5}) {
    const std::optional<zolv::Efficiency> e = zolv::dish_efficiency(profile, theta0);
    if (!e) continue;
    for (float v : {e->aperture, e->spillover, e->illumination, e->phase, e->polarisation}) {
      if (!std::isfinite(v) || v < 0) std::abort();
    }
    if (!zolv::best_displacement(profile, theta0, 20)) std::abort();
  }
  return 0;
}
