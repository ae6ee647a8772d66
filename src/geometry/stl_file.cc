#include "geometry/stl_file.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

namespace zolv {
namespace {

using Vec = std::array<double, 3>;
using Triangle = StlTriangle;

// Corners counter-clockwise seen from +z.
std::array<Vec, 4> corners(const Ring& r) {
  return {{{r.hx, -r.hy, r.z}, {r.hx, r.hy, r.z}, {-r.hx, r.hy, r.z}, {-r.hx, -r.hy, r.z}}};
}

// Two triangles of the quad p0 p1 p2 p3, in that turning order.
void quad(std::vector<Triangle>* out, const Vec& p0, const Vec& p1, const Vec& p2, const Vec& p3) {
  out->push_back({p0, p1, p2});
  out->push_back({p0, p2, p3});
}

// The walls between consecutive rings; `outward` when the rings bound the
// solid from outside (normals away from the axis), else toward it.
void walls(std::vector<Triangle>* out, const std::vector<Ring>& rings, bool outward) {
  for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
    const auto lo = corners(rings[i]);
    const auto hi = corners(rings[i + 1]);
    for (std::size_t k = 0; k < 4; ++k) {
      const std::size_t n = (k + 1) % 4;
      if (outward) {
        quad(out, lo[k], lo[n], hi[n], hi[k]);
      } else {
        quad(out, lo[k], hi[k], hi[n], lo[n]);
      }
    }
  }
}

// The flat end between an outer and an inner ring at the same z, facing +z
// (`up`) or -z.
void end_face(std::vector<Triangle>* out, const Ring& outer, const Ring& inner, bool up) {
  const auto o = corners(outer);
  const auto in = corners(inner);
  for (std::size_t k = 0; k < 4; ++k) {
    const std::size_t n = (k + 1) % 4;
    if (up) {
      quad(out, o[k], o[n], in[n], in[k]);
    } else {
      quad(out, o[k], in[k], in[n], o[n]);
    }
  }
}

// A standard flange: its two faces, the side of its outline, and the walls
// of its holes, facing the holes' axes.
void flange(std::vector<Triangle>* out, const HornShell& shell) {
  const double t = shell.outer.front().z;
  auto at = [](const Point2& p, double z) { return Vec{p.x, p.y, z}; };
  for (const auto& [face, z, up] : {std::tuple{&shell.front, 0.0, false}, {&shell.back, t, true}}) {
    for (const auto& tri : face->triangles) {
      const Vec p0 = at(face->points[tri[0]], z);
      const Vec p1 = at(face->points[tri[1]], z);
      const Vec p2 = at(face->points[tri[2]], z);
      out->push_back(up ? Triangle{p0, p1, p2} : Triangle{p0, p2, p1});
    }
  }
  auto side = [&](const std::vector<Point2>& ring, bool outward) {
    for (std::size_t k = 0; k < ring.size(); ++k) {
      const Point2& p = ring[k];
      const Point2& q = ring[(k + 1) % ring.size()];
      if (outward) {
        quad(out, at(p, 0), at(q, 0), at(q, t), at(p, t));
      } else {
        quad(out, at(p, 0), at(p, t), at(q, t), at(q, 0));
      }
    }
  };
  side(outline_polygon(*shell.flange), true);
  for (const FlangeHole& h : shell.flange->holes) side(hole_polygon(h), false);
}

void put_u32(std::string* s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s->push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void put_float(std::string* s, double v) {
  put_u32(s, std::bit_cast<std::uint32_t>(static_cast<float>(v)));
}

}  // namespace

std::string stl_file(const HornShell& shell, std::string_view header) {
  std::vector<Triangle> tris;
  walls(&tris, shell.outer, true);
  walls(&tris, shell.inner, false);
  if (shell.flange != nullptr) {
    flange(&tris, shell);
  } else {
    end_face(&tris, shell.outer.front(), shell.inner.front(), false);
  }
  end_face(&tris, shell.outer.back(), shell.inner.back(), true);
  return stl_bytes(tris, header);
}

std::string stl_bytes(const std::vector<StlTriangle>& tris, std::string_view header) {
  std::string out(header.substr(0, 80));
  out.resize(80, ' ');
  put_u32(&out, static_cast<std::uint32_t>(tris.size()));
  for (const Triangle& t : tris) {
    const Vec u{t.p1[0] - t.p0[0], t.p1[1] - t.p0[1], t.p1[2] - t.p0[2]};
    const Vec v{t.p2[0] - t.p0[0], t.p2[1] - t.p0[1], t.p2[2] - t.p0[2]};
    Vec n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (double& c : n) c = len > 0 ? c / len : 0;
    for (double c : n) put_float(&out, c);
    for (const Vec* p : {&t.p0, &t.p1, &t.p2}) {
      for (double c : *p) put_float(&out, c);
    }
    out.push_back('\0');
    out.push_back('\0');
  }
  return out;
}

}  // namespace zolv
