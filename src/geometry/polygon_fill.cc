#include "geometry/polygon_fill.h"

#include <algorithm>
#include <cmath>

namespace zolv {
namespace {

// Twice the signed area of the triangle o, p, q: positive when the path turns counter-clockwise,
// zero when the points are in line. For (0,0), (1,0), (0,1) it is 1.
double cross(const Point2& o, const Point2& p, const Point2& q) {
  return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
}

bool same(const Point2& p, const Point2& q) { return p.x == q.x && p.y == q.y; }

// Whether segments pq and rs share any point, their common ends aside.
bool touch(const Point2& p, const Point2& q, const Point2& r, const Point2& s) {
  // The edges that meet at a bridge's own ends would otherwise count as touching it through the
  // test below, and no bridge could be found.
  if (same(p, r) || same(p, s) || same(q, r) || same(q, s)) return false;
  const double d1 = cross(p, q, r);
  const double d2 = cross(p, q, s);
  const double d3 = cross(r, s, p);
  const double d4 = cross(r, s, q);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
    return true;
  }
  // A zero cross product puts c on the line through a and b; the box limits that to the segment.
  auto on = [](const Point2& a, const Point2& b, const Point2& c, double d) {
    return d == 0 && std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) &&
           std::min(a.y, b.y) <= c.y && c.y <= std::max(a.y, b.y);
  };
  return on(p, q, r, d1) || on(p, q, s, d2) || on(r, s, p, d3) || on(r, s, q, d4);
}

// A point is outside once it has edges on both its left and its right. This holds for either
// turning order, and a point on the border counts as inside.
bool inside_convex(const std::vector<Point2>& pts, const std::vector<int>& ring, const Point2& p) {
  bool pos = false;
  bool neg = false;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const double c = cross(pts[ring[i]], pts[ring[(i + 1) % ring.size()]], p);
    pos = pos || c > 0;
    neg = neg || c < 0;
  }
  return !(pos && neg);
}

// p in the closed triangle abc (counter-clockwise).
bool in_triangle(const Point2& a, const Point2& b, const Point2& c, const Point2& p) {
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Whether the polygon's inside at corner v (between prev and next, turning
// counter-clockwise) opens toward p: a corner that a bridge has doubled
// occurs twice, and only one of them faces a given hole.
bool opens_toward(const Point2& prev, const Point2& v, const Point2& next, const Point2& p) {
  const Point2 a{next.x - v.x, next.y - v.y};
  const Point2 b{prev.x - v.x, prev.y - v.y};
  const Point2 d{p.x - v.x, p.y - v.y};
  auto turn = [](const Point2& u, const Point2& w) { return u.x * w.y - u.y * w.x; };
  // The inside sweeps counter-clockwise from a to b. Below 180 degrees, d must lie strictly
  // between them; otherwise d must stay out of the closed outer wedge from b to a.
  if (turn(a, b) > 0) return turn(a, d) > 0 && turn(d, b) > 0;
  return !(turn(b, d) >= 0 && turn(d, a) >= 0);
}

double signed_area(const std::vector<Point2>& pts, const std::vector<int>& ring) {
  double s = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const Point2& p = pts[ring[i]];
    const Point2& q = pts[ring[(i + 1) % ring.size()]];
    s += p.x * q.y - q.x * p.y;
  }
  return s / 2;
}

// The holes' corners appended to `pts`, each hole a clockwise ring of
// indices; the rightmost holes first, so that each bridge finds the outline
// near.
std::vector<std::vector<int>> hole_rings(const std::vector<std::vector<Point2>>& holes,
                                         std::vector<Point2>* points) {
  std::vector<Point2>& pts = *points;
  std::vector<std::vector<int>> rings;
  for (const auto& hole : holes) {
    std::vector<int> ring;
    for (const Point2& p : hole) {
      ring.push_back(static_cast<int>(pts.size()));
      pts.push_back(p);
    }
    if (signed_area(pts, ring) > 0) std::reverse(ring.begin(), ring.end());  // clockwise
    rings.push_back(ring);
  }
  auto max_x = [&](const std::vector<int>& r) {
    double m = -INFINITY;
    for (int i : r) m = std::max(m, pts[i].x);
    return m;
  };
  std::sort(rings.begin(), rings.end(),
            [&](const auto& l, const auto& r) { return max_x(l) > max_x(r); });
  return rings;
}

// Hole `h` of `rings` joined into `poly` by a bridge from its rightmost
// corner to the nearest corner of the polygon so far that a segment reaches
// crossing no edge, its own hole's or any other still to come.
Status bridge_hole(const std::vector<Point2>& pts, const std::vector<std::vector<int>>& rings,
                   std::size_t h, std::vector<int>* polygon) {
  std::vector<int>& poly = *polygon;
  const std::vector<int>& ring = rings[h];
  std::size_t m = 0;
  for (std::size_t i = 1; i < ring.size(); ++i) {
    if (pts[ring[i]].x > pts[ring[m]].x) m = i;
  }
  const Point2& mp = pts[ring[m]];
  auto crosses = [&](const std::vector<int>& r, const Point2& q, bool closed) {
    const std::size_t n = r.size();
    for (std::size_t i = 0; i < (closed ? n : n - 1); ++i) {
      if (touch(mp, q, pts[r[i]], pts[r[(i + 1) % n]])) return true;
    }
    return false;
  };
  std::size_t best = poly.size();
  double best_d = INFINITY;
  for (std::size_t j = 0; j < poly.size(); ++j) {
    const Point2& q = pts[poly[j]];
    const double d = std::hypot(q.x - mp.x, q.y - mp.y);
    if (!(d < best_d) || !opens_toward(pts[poly[(j + poly.size() - 1) % poly.size()]], q,
                                       pts[poly[(j + 1) % poly.size()]], mp)) {
      continue;
    }
    if (inside_convex(pts, ring, {(mp.x + q.x) / 2, (mp.y + q.y) / 2})) continue;
    bool blocked = crosses(poly, q, true);
    for (std::size_t k = h; k < rings.size() && !blocked; ++k) blocked = crosses(rings[k], q, true);
    if (blocked) continue;
    best = j;
    best_d = d;
  }
  if (best == poly.size()) return Status::Error("a hole of a face has no bridge to its outline");
  std::vector<int> spliced(poly.begin(), poly.begin() + static_cast<long>(best) + 1);
  for (std::size_t i = 0; i <= ring.size(); ++i) spliced.push_back(ring[(m + i) % ring.size()]);
  spliced.push_back(poly[best]);
  spliced.insert(spliced.end(), poly.begin() + static_cast<long>(best) + 1, poly.end());
  poly = std::move(spliced);
  return Status();
}

// The one polygon `poly` (holes bridged in) cut into triangles, ear by ear.
Status cut_ears(const std::vector<Point2>& pts, std::vector<int> poly,
                std::vector<std::array<int, 3>>* triangles) {
  triangles->clear();
  std::size_t i = 0;
  std::size_t tried = 0;
  while (poly.size() > 3) {
    const std::size_t n = poly.size();
    if (tried > n) return Status::Error("a face could not be cut into triangles");
    i %= n;
    const int a = poly[(i + n - 1) % n];
    const int b = poly[i];
    const int c = poly[(i + 1) % n];
    bool ear = cross(pts[a], pts[b], pts[c]) > 0;
    for (std::size_t k = 0; k < n && ear; ++k) {
      const Point2& p = pts[poly[k]];
      if (same(p, pts[a]) || same(p, pts[b]) || same(p, pts[c])) continue;
      ear = !in_triangle(pts[a], pts[b], pts[c], p);
    }
    if (!ear) {
      ++i;
      ++tried;
      continue;
    }
    triangles->push_back({a, b, c});
    poly.erase(poly.begin() + static_cast<long>(i));
    tried = 0;
  }
  if (cross(pts[poly[0]], pts[poly[1]], pts[poly[2]]) > 0) {
    triangles->push_back({poly[0], poly[1], poly[2]});
  }
  return Status();
}

}  // namespace

Status fill_polygon(const std::vector<Point2>& outline,
                    const std::vector<std::vector<Point2>>& holes,
                    std::vector<std::array<int, 3>>* triangles) {
  std::vector<Point2> pts(outline);
  std::vector<int> poly;
  for (std::size_t i = 0; i < outline.size(); ++i) poly.push_back(static_cast<int>(i));
  if (poly.size() < 3 || !(signed_area(pts, poly) > 0)) {
    return Status::Error("a face to fill is not a counter-clockwise polygon");
  }
  const std::vector<std::vector<int>> rings = hole_rings(holes, &pts);
  for (std::size_t h = 0; h < rings.size(); ++h) {
    Status st = bridge_hole(pts, rings, h, &poly);
    if (!st.ok()) return st;
  }
  return cut_ears(pts, std::move(poly), triangles);
}

}  // namespace zolv
