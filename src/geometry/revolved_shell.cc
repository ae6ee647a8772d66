/*
 * Works out the section of a turned horn in mm: the cavity's wall with its grooves cut in, and an
 * outside that leaves material around both. make_revolved_shell sets the order: the wall is read
 * and checked, the grooves are measured against it, the cavity is cut, and the outside is taken as
 * the highest of several offset lines. section_polygon then joins cavity and outside into one
 * closed outline, which revolved_volume can measure. Bad options come back as usage errors, a bad
 * horn as a plain failure.
 */
#include "geometry/revolved_shell.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace zolv {
namespace {

constexpr double kSameMm = 1e-9;

// One straight line of the outside, r(z) = r + slope (z - z_at), over
// [lo, hi].
struct OuterLine {
  double z_at = 0, r = 0, slope = 0;
  double lo = 0, hi = 0;
  double at(double z) const { return r + slope * (z - z_at); }
  bool covers(double z) const { return z >= lo - kSameMm && z <= hi + kSameMm; }
};

// The wall's radius at z on the pieces of `wall` with z_a < z_b; `after`
// picks the piece beginning at z where one ends there.
double wall_radius(const std::vector<SectionPoint>& wall, double z, bool after) {
  // Steps, where z does not grow, are skipped. With r 10 up to z = 30 and 15 from there on, z = 30
  // gives 10, or 15 with `after`; at the wall's end, where no piece begins, the last piece's
  // radius is returned either way.
  double r = wall.front().r;
  for (std::size_t i = 0; i + 1 < wall.size(); ++i) {
    const SectionPoint& p = wall[i];
    const SectionPoint& q = wall[i + 1];
    if (!(q.z > p.z) || z < p.z - kSameMm || z > q.z + kSameMm) continue;
    r = p.r + (q.r - p.r) * (z - p.z) / (q.z - p.z);
    if (!after || z < q.z - kSameMm) return r;
  }
  return r;
}

void push_point(std::vector<SectionPoint>* points, SectionPoint p) {
  if (!points->empty() && std::fabs(points->back().r - p.r) < kSameMm &&
      std::fabs(points->back().z - p.z) < kSameMm) {
    return;
  }
  points->push_back(p);
}

struct Groove {
  double z0 = 0, z1 = 0, bottom = 0;  // mm
};

Status read_wall(const CircularHorn& horn, double guide_mm, std::vector<SectionPoint>* wall) {
  if (horn.wall.size() < 2) return Status::Error("the horn has no wall to model");
  const WallPoint& first = horn.wall.front();
  if (first.z_cm != 0 || !(first.r_cm > 0)) {
    return Status::Error("the horn's wall does not start at the input guide's mouth");
  }
  *wall = {{10 * first.r_cm, 0}};
  double z = 0;
  for (const WallPoint& p : horn.wall) {
    // Equal z is let through, since that is how a step is given; only going back is refused.
    if (!std::isfinite(p.z_cm) || !std::isfinite(p.r_cm) || !(p.r_cm > 0) || p.z_cm < z) {
      return Status::Error("the horn's wall points are not in order along the axis");
    }
    z = p.z_cm;
    // The horn's first point, at 0 cm, lands on the guide's mouth; with the point already set at z
    // = 0 it makes the straight guide.
    push_point(wall, {10 * p.r_cm, guide_mm + 10 * p.z_cm});
  }
  if (!(wall->back().z > guide_mm)) return Status::Error("the horn has no length to model");
  return Status();
}

Status read_grooves(const CircularHorn& horn, const std::vector<SectionPoint>& wall,
                    double guide_mm, std::vector<Groove>* grooves) {
  const double top = wall.back().z;
  double last_end = -1;
  for (std::size_t k = 0; k < horn.slots.size(); ++k) {
    const WallSlot& s = horn.slots[k];
    const std::string name = "slot " + std::to_string(k + 1);
    Groove g;
    g.z0 = guide_mm + 10 * s.z_cm;
    g.z1 = g.z0 + 10 * s.width_cm;
    if (!(s.width_cm > 0) || !(s.depth_cm > 0) || !std::isfinite(g.z1) ||
        !std::isfinite(s.depth_cm)) {
      return Status::Error(name + " has no width or depth");
    }
    if (g.z0 < guide_mm - kSameMm || g.z1 > top + kSameMm) {
      return Status::Error(name + " lies outside the horn's wall");
    }
    // Some wall must remain between grooves, so a start equal to the last end is refused. last_end
    // begins below 0 to let the first groove pass.
    if (!(g.z0 > last_end + kSameMm)) {
      return Status::Error(name + " overlaps the one before it or is out of order");
    }
    last_end = g.z1;
    // The depth counts from the wall at the groove's near edge, and the bottom keeps that one
    // radius: a wall at 10 mm and a depth of 0.3 cm give 13 all along.
    g.bottom = wall_radius(wall, g.z0, true) + 10 * s.depth_cm;
    double highest = wall_radius(wall, g.z1, false);
    for (std::size_t i = 0; i + 1 < wall.size(); ++i) {
      const bool step = std::fabs(wall[i + 1].z - wall[i].z) < kSameMm;
      if (wall[i].z > g.z0 - kSameMm && wall[i].z < g.z1 + kSameMm && step) {
        return Status::Error(name + " spans a step of the wall");
      }
      if (wall[i].z > g.z0 && wall[i].z < g.z1) highest = std::max(highest, wall[i].r);
    }
    if (!(g.bottom > highest + kSameMm)) {
      return Status::Error(name + " is not deeper than the wall rises across it");
    }
    grooves->push_back(g);
  }
  return Status();
}

// The wall with each groove cut in.
std::vector<SectionPoint> cut_grooves(const std::vector<SectionPoint>& wall,
                                      const std::vector<Groove>& grooves) {
  std::vector<SectionPoint> out;
  std::size_t i = 0;
  for (const Groove& g : grooves) {
    for (; i < wall.size() && wall[i].z < g.z0 - kSameMm; ++i) push_point(&out, wall[i]);
    // On a wall at 10, a groove from z = 35 to 37 with its bottom at 13 becomes (10, 35), (13,
    // 35), (13, 37), (10, 37); the wall's own points across it are passed over.
    push_point(&out, {wall_radius(wall, g.z0, true), g.z0});
    push_point(&out, {g.bottom, g.z0});
    push_point(&out, {g.bottom, g.z1});
    push_point(&out, {wall_radius(wall, g.z1, false), g.z1});
    while (i < wall.size() && wall[i].z < g.z1 + kSameMm) ++i;
  }
  for (; i < wall.size(); ++i) push_point(&out, wall[i]);
  return out;
}

// The outside's lines: one a sloped or straight piece of the wall.
std::vector<OuterLine> outer_lines(const std::vector<SectionPoint>& wall,
                                   const std::vector<Groove>& grooves, double t) {
  std::vector<OuterLine> lines;
  for (std::size_t i = 0; i + 1 < wall.size(); ++i) {
    const SectionPoint& p = wall[i];
    const SectionPoint& q = wall[i + 1];
    if (!(q.z - p.z > kSameMm)) continue;
    // The line reaches t past both ends of its piece. Where the wall steps from 10 to 15 at z =
    // 30, the larger line thus starts at 30 - t, and the step's face gets its thickness too.
    OuterLine l{p.z, p.r, (q.r - p.r) / (q.z - p.z), p.z - t, q.z + t};
    double deepest = 0;
    for (const Groove& g : grooves) {
      const double lo = std::max(p.z, g.z0), hi = std::min(q.z, g.z1);
      if (!(hi > lo)) continue;
      // l is still the inner wall here, as l.r moves only after the loop. Wall and groove bottom
      // are both straight, so the greatest gap is at an end of the overlap.
      deepest = std::max({deepest, g.bottom - l.at(lo), g.bottom - l.at(hi)});
    }
    // Moving a sloped line out by t along its normal raises r by more than t: slope 0.75 and t = 2
    // give 2 * 1.25 = 2.5.
    l.r += deepest + t * std::sqrt(1 + l.slope * l.slope);
    lines.push_back(l);
  }
  return lines;
}

// The highest of `lines` over [lo, hi] as a polyline, two points at one z
// where the highest line changes by a jump.
Status upper_envelope(const std::vector<OuterLine>& lines, double lo, double hi,
                      std::vector<SectionPoint>* out) {
  // Between neighbouring cuts no line starts, ends or crosses another, so the line highest at the
  // middle is highest throughout.
  std::vector<double> cuts = {lo, hi};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (double z : {lines[i].lo, lines[i].hi}) cuts.push_back(z);
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      const double ds = lines[i].slope - lines[j].slope;
      if (std::fabs(ds) < 1e-12) continue;
      // lines[i].at(z) == lines[j].at(z)
      const double z = (lines[j].at(0) - lines[i].at(0)) / ds;
      if (lines[i].covers(z) && lines[j].covers(z)) cuts.push_back(z);
    }
  }
  std::sort(cuts.begin(), cuts.end());
  int previous = -1;
  for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
    const double a = std::max(lo, cuts[k]), b = std::min(hi, cuts[k + 1]);
    if (!(b - a > kSameMm)) continue;
    const double mid = (a + b) / 2;
    int best = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].covers(mid) && (best < 0 || lines[i].at(mid) > lines[best].at(mid))) {
        best = static_cast<int>(i);
      }
    }
    if (best < 0)
      return Status::Error("the horn's outside has a gap at z = " + std::to_string(mid));
    if (best != previous) {
      // Where the new line crosses the old one, push_point drops this point as a repeat; at a jump
      // it stays as the second point at that z.
      push_point(out, {lines[best].at(a), a});
    } else {
      // Taking back the end point set last round leaves a straight run with only its two ends.
      out->pop_back();  // the same line goes on
    }
    push_point(out, {lines[best].at(b), b});
    previous = best;
  }
  return Status();
}

}  // namespace

Status make_revolved_shell(const CircularHorn& horn, const RevolvedOptions& o,
                           RevolvedShell* shell) {
  const double t = o.wall_mm, guide = 10 * o.guide_length_cm;
  if (!(t > 0) || !std::isfinite(t)) return Status::Usage("the wall must be thicker than 0 mm");
  if (!(guide > 0) || !std::isfinite(guide)) {
    return Status::Usage("the guide section must be longer than 0 cm");
  }
  if (o.plate && (!(o.plate_margin_mm > 0) || !(o.plate_thickness_mm > 0) ||
                  !std::isfinite(o.plate_margin_mm + o.plate_thickness_mm))) {
    return Status::Usage("the plate must stand out and be thicker than 0 mm");
  }
  std::vector<SectionPoint> wall;
  ZOLV_RETURN_IF_ERROR(read_wall(horn, guide, &wall));
  std::vector<Groove> grooves;
  ZOLV_RETURN_IF_ERROR(read_grooves(horn, wall, guide, &grooves));
  const double start = o.plate ? o.plate_thickness_mm : 0.0;
  // The flare's outer line reaches back t from the guide's mouth and must not start inside the
  // plate: a 4 mm plate and 2 mm walls need a guide of at least 6 mm.
  if (o.plate && !(guide >= start + t)) {
    return Status::Usage("the guide section is too short for the plate and the walls");
  }
  shell->inner = cut_grooves(wall, grooves);
  shell->outer.clear();
  shell->plate_radius = 0;
  shell->plate_thickness = 0;
  if (o.plate) {
    shell->plate_radius = wall.front().r + t + o.plate_margin_mm;
    shell->plate_thickness = start;
    shell->outer = {{shell->plate_radius, 0}, {shell->plate_radius, start}};
  }
  ZOLV_RETURN_IF_ERROR(
      upper_envelope(outer_lines(wall, grooves, t), start, wall.back().z, &shell->outer));
  if (o.plate && !(shell->outer[2].r < shell->plate_radius)) {
    return Status::Usage("the walls stand out of the plate: give it a wider margin");
  }
  return Status();
}

std::vector<SectionPoint> section_polygon(const RevolvedShell& shell) {
  std::vector<SectionPoint> p;
  for (const SectionPoint& q : shell.outer) push_point(&p, q);
  // The outside runs up in z and the cavity back down, so the outline turns counter-clockwise with
  // r to the right and z up. The facing of revolved_stl_file's facets and the sign of
  // revolved_volume rest on this.
  for (auto it = shell.inner.rbegin(); it != shell.inner.rend(); ++it) push_point(&p, *it);
  return p;
}

double revolved_volume(const std::vector<SectionPoint>& s) {
  double v = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const SectionPoint& p = s[i];
    const SectionPoint& q = s[(i + 1) % s.size()];
    // Each edge adds the cone frustum between it and the axis, plus when rising and minus when
    // falling, so the cavity is taken off. A tube of radii 10 and 12, 5 high, sums to 2160 - 1500
    // = 660, and pi / 3 of that is 220 pi.
    v += (q.z - p.z) * (p.r * p.r + p.r * q.r + q.r * q.r);
  }
  return std::numbers::pi / 3 * v;
}

}  // namespace zolv
