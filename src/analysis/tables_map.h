// Where the tables hold, measured: designs whose levels at the design angles
// a full-wave run (zolv verify, uniform λ/30 mesh, at 10 GHz in WR90) put
// beside the tables' prediction. The rows are doc/map/map.csv's finished
// cases; a design looks up the map's horns like it, and a plane's small
// horns, to say how far the tables were off for them.
#ifndef ZOLV_ANALYSIS_TABLES_MAP_H_
#define ZOLV_ANALYSIS_TABLES_MAP_H_

#include <span>
#include <string>
#include <vector>

#include "base/plane.h"

namespace zolv {

struct MapHorn {
  const char* name;  // the sweep case, e.g. "t10-h30-e20-s0.2"
  float taper_db, h_deg, e_deg;
  Plane first;
  float s;                     // the first plane's
  float h_side_wl, e_side_wl;  // aperture sides, wavelengths
  float h_off_db, e_off_db;    // simulated minus predicted level at the design angle

  float side_wl(Plane p) const { return p == Plane::kH ? h_side_wl : e_side_wl; }
  float off_db(Plane p) const { return p == Plane::kH ? h_off_db : e_off_db; }
};

std::span<const MapHorn> map_horns();

// A horn like another: tapers within kMapTaperDb, each design angle within
// kMapAngleDeg, the same first plane and its S within kMapS.
inline constexpr float kMapTaperDb = 5;
inline constexpr float kMapAngleDeg = 10;
inline constexpr float kMapS = 0.1f;

// What the map's horns said of the tables in one plane: none when count is 0.
struct MapOffsets {
  int count = 0;
  float low_db = 0, high_db = 0;  // simulated minus predicted
  std::vector<std::string> names;

  void add(const MapHorn& h, Plane p);
};

// The map's horns like a design for `taper_db` at `h_deg`/`e_deg` whose
// first plane `first` has S `s`, and what they said of each plane.
struct MapNeighbours {
  MapOffsets h, e;

  const MapOffsets& plane(Plane p) const { return p == Plane::kH ? h : e; }
};
MapNeighbours map_neighbours(float taper_db, float h_deg, float e_deg, Plane first, float s);

// The map's horns whose `p` aperture is under `limit_wl` wavelengths, and
// what they said of that plane.
MapOffsets map_small_horns(Plane p, float limit_wl);

}  // namespace zolv

#endif  // ZOLV_ANALYSIS_TABLES_MAP_H_
