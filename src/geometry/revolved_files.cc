/*
 * Turns the closed (r, z) outline from section_polygon into a binary STL or an OpenSCAD script,
 * and carries such an outline through text and back. Both models start from the same points: the
 * STL's facets are worked out here, while the script leaves the turning to rotate_extrude. The two
 * text functions stand apart and work on a bare list of points.
 */
#include "geometry/revolved_files.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/stl_file.h"

namespace zolv {

std::string revolved_stl_file(const RevolvedShell& shell, std::string_view header) {
  const std::vector<SectionPoint> section = section_polygon(shell);
  std::vector<double> cos_at, sin_at;
  for (int k = 0; k < kRevolvedSegments; ++k) {
    const double a = 2 * std::numbers::pi * k / kRevolvedSegments;
    cos_at.push_back(std::cos(a));
    sin_at.push_back(std::sin(a));
  }
  // The index wraps, so the last wedge ends on the very doubles the first began with and the solid
  // closes without a seam.
  const auto corner = [&](const SectionPoint& p, int k) {
    const auto n = static_cast<std::size_t>(k % kRevolvedSegments);
    return std::array<double, 3>{p.r * cos_at[n], p.r * sin_at[n], p.z};
  };
  // Each edge of the counter-clockwise section sweeps a band of quads whose
  // outward side is the edge's right-hand side.
  std::vector<StlTriangle> tris;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const SectionPoint& p = section[i];
    const SectionPoint& q = section[(i + 1) % section.size()];
    for (int k = 0; k < kRevolvedSegments; ++k) {
      const auto p0 = corner(p, k), p1 = corner(p, k + 1);
      const auto q0 = corner(q, k), q1 = corner(q, k + 1);
      // The two triangles run along their shared diagonal p0-q1 in opposite directions, and this
      // corner order faces them out for a counter-clockwise section.
      tris.push_back({p0, p1, q1});
      tris.push_back({p0, q1, q0});
    }
  }
  return stl_bytes(tris, header);
}

std::string revolved_scad_file(const RevolvedShell& shell, std::string_view comment) {
  std::string out;
  std::size_t at = 0;
  // With <=, an empty comment still gives one bare // line, and text ending in '\n' gives a last
  // bare one.
  while (at <= comment.size()) {
    const std::size_t end = std::min(comment.find('\n', at), comment.size());
    out += "// ";
    out += comment.substr(at, end - at);
    out += '\n';
    at = end + 1;
  }
  out += "// The solid's half-section in mm, [r, z], turned about the z axis.\n";
  out += "segments = " + std::to_string(kRevolvedSegments) + ";\n";
  out += "section = [\n";
  const std::vector<SectionPoint> section = section_polygon(shell);
  for (std::size_t i = 0; i < section.size(); ++i) {
    char line[96];
    std::snprintf(line, sizeof line, "  [%.6f, %.6f]%s\n", section[i].r, section[i].z,
                  i + 1 < section.size() ? "," : "");
    out += line;
  }
  out += "];\n";
  out += "rotate_extrude($fn = segments) polygon(section);\n";
  return out;
}

std::string section_text(const std::vector<SectionPoint>& section) {
  std::string out;
  for (const SectionPoint& p : section) {
    char line[64];
    // 17 significant digits are enough to tell any two doubles apart.
    std::snprintf(line, sizeof line, "%.17g %.17g\n", p.r, p.z);
    out += line;
  }
  return out;
}

Status read_section_text(std::string_view text, std::vector<SectionPoint>* section) {
  section->clear();
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string line(text.substr(at, end - at));
    at = end + 1;
    char* r_end = nullptr;
    char* z_end = nullptr;
    const double r = std::strtod(line.c_str(), &r_end);
    const double z = std::strtod(r_end, &z_end);
    // strtod leaves its end pointer at the start when it reads nothing, which catches a blank line
    // or a lone number. It accepts "nan" and "inf", hence the isfinite tests.
    if (r_end == line.c_str() || z_end == r_end || *z_end != '\0' || !std::isfinite(r) ||
        !std::isfinite(z)) {
      return Status::Usage("not a section point \"r z\": " + line);
    }
    section->push_back({r, z});
  }
  if (section->size() < 3) return Status::Usage("a section needs three points or more");
  return Status();
}

}  // namespace zolv
