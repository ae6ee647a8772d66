/*
 * Holds the measured horns as a constant table and answers two questions by scanning it whole:
 * which horns resemble a design, and which have a small aperture in one plane. Both gather their
 * matches through MapOffsets::add, which keeps the count, the range of offsets and the names in
 * table order.
 */
#include "analysis/tables_map.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zolv {
namespace {

// doc/map/map.csv's finished cases (10 GHz, WR90, uniform mesh, quarter
// model); the sides are those `zolv design` gives them.
constexpr std::array kHorns{
    MapHorn{"t10-h30-e20-s0.1", 10, 30, 20, Plane::kE, 0.1f, 1.993f, 2.177f, -0.4897f, -0.5063f},
    MapHorn{"t10-h30-e20-s0.2", 10, 30, 20, Plane::kE, 0.2f, 2.025f, 2.351f, -0.0874f, 0.6528f},
    MapHorn{"t10-h40-e40-s0.1", 10, 40, 40, Plane::kE, 0.1f, 1.571f, 1.125f, -0.4704f, -0.7583f},
    MapHorn{"t10-h40-e40-s0.3", 10, 40, 40, Plane::kE, 0.3f, 1.536f, 2.353f, -0.0617f, -0.0493f},
    MapHorn{"t10-h60-e50-s0.2", 10, 60, 50, Plane::kE, 0.2f, 1.144f, 1.005f, -1.2247f, 1.1696f},
    MapHorn{"t15-h30-e20-s0.1", 15, 30, 20, Plane::kE, 0.1f, 2.358f, 2.559f, -0.2944f, 0.1493f},
    MapHorn{"t15-h30-e20-s0.2", 15, 30, 20, Plane::kE, 0.2f, 2.345f, 5.009f, -0.1647f, 0.7323f},
    MapHorn{"t15-h40-e40-s0.2", 15, 40, 40, Plane::kE, 0.2f, 1.814f, 2.612f, -0.4621f, 1.2468f},
    MapHorn{"t15-h60-e50-s0.2", 15, 60, 50, Plane::kE, 0.2f, 1.318f, 2.170f, -1.2654f, -0.4028f},
    MapHorn{"t20-h30-e20-s0.1", 20, 30, 20, Plane::kE, 0.1f, 2.572f, 5.286f, -0.9741f, -0.0614f},
    MapHorn{"t20-h30-e20-s0.2", 20, 30, 20, Plane::kE, 0.2f, 2.576f, 5.476f, -0.7568f, 0.6766f},
    MapHorn{"t20-h40-e40-s0.2", 20, 40, 40, Plane::kE, 0.2f, 2.011f, 2.869f, -0.5127f, -0.6739f},
    MapHorn{"t20-h60-e50-s0.2", 20, 60, 50, Plane::kE, 0.2f, 1.457f, 2.389f, 0.3118f, 0.1608f},
};

// Bounds are inclusive, with room for the float rounding of typed values
// (0.1 + 0.1 is not 0.2 in float).
bool within(float a, float b, float reach) {
  // For 0.3f and 0.2f the difference is about 0.100000009, just over 0.1f, and only the slack lets
  // it pass. The slack scales with the reach, so it stays tiny beside the map's spacing.
  return std::fabs(static_cast<double>(a) - b) <= reach * (1 + 1e-5);
}

}  // namespace

// The table has static storage, so the span and pointers into it stay valid for the whole run.
std::span<const MapHorn> map_horns() { return kHorns; }

void MapOffsets::add(const MapHorn& h, Plane p) {
  const float off = h.off_db(p);
  // The first horn sets both ends. Starting from the initial zeros would stretch a range such as
  // 0.6528 to 0.7323 down to 0.
  low_db = count == 0 ? off : std::min(low_db, off);
  high_db = count == 0 ? off : std::max(high_db, off);
  ++count;
  names.emplace_back(h.name);
}

MapNeighbours map_neighbours(float taper_db, float h_deg, float e_deg, Plane first, float s) {
  MapNeighbours n;
  for (const MapHorn& h : kHorns) {
    if (h.first == first && within(h.taper_db, taper_db, kMapTaperDb) &&
        within(h.h_deg, h_deg, kMapAngleDeg) && within(h.e_deg, e_deg, kMapAngleDeg) &&
        within(h.s, s, kMapS)) {
      // A match counts in both planes, so h and e share their count and names and differ only in
      // their ranges.
      n.h.add(h, Plane::kH);
      n.e.add(h, Plane::kE);
    }
  }
  return n;
}

MapOffsets map_small_horns(Plane p, float limit_wl) {
  MapOffsets o;
  for (const MapHorn& h : kHorns) {
    // Strictly under: a side equal to the limit is left out.
    if (h.side_wl(p) < limit_wl) o.add(h, p);
  }
  return o;
}

}  // namespace zolv
