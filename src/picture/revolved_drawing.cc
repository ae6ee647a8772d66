#include "picture/revolved_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "picture/drawing_parts.h"
#include "picture/svg_text.h"

namespace zolv {
namespace {

constexpr double kPageWidth = 1123;  // A4 landscape at 96 px to the inch
constexpr double kPageHeight = 794;
constexpr const char* kDiameter = "\xC3\x98";

std::string mm2(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// One table: a bold title, a header row and rows of cells, each column
// right-aligned at its x; rows of `step` px from y.
struct Table {
  std::string title;
  std::vector<double> columns;  // right edges, px from the table's left
  std::vector<std::string> head;
  std::vector<std::vector<std::string>> rows;
};

std::string table_svg(const Table& t, double x, double y, double step, double size) {
  std::string s = text_element(x, y, t.title, 13, "start", "bold");
  y += step + 4;
  for (std::size_t c = 0; c < t.head.size(); ++c) {
    s += text_element(x + t.columns[c], y, t.head[c], size, "end", "bold");
  }
  // The rule clear of the header's descenders and of the first row's tops.
  s += "<line x1=\"" + num(x) + "\" y1=\"" + num(y + 6) + "\" x2=\"" + num(x + t.columns.back()) +
       "\" y2=\"" + num(y + 6) + "\" stroke=\"black\" stroke-width=\"0.6\"/>\n";
  y += size + 9 - step;
  for (const auto& row : t.rows) {
    y += step;
    for (std::size_t c = 0; c < row.size(); ++c) {
      s += text_element(x + t.columns[c], y, row[c], size, "end", "");
    }
  }
  return s;
}

}  // namespace

std::string revolved_drawing_svg(const CircularHorn& horn, const RevolvedShell& shell,
                                 const RevolvedDrawingOptions& drawing) {
  const std::vector<SectionPoint> section = section_polygon(shell);
  const double top = shell.inner.back().z;
  const double guide = shell.inner.size() > 1 ? shell.inner[1].z : 0;
  double widest = 0;
  for (const SectionPoint& p : section) widest = std::max(widest, p.r);
  // The section over 590 px, clear of the notes with its diameters, and both
  // halves over 290 px.
  const double scale = std::min(590 / top, 145 / widest);
  const double ox = 95, oy = 60 + 20 + widest * scale;
  auto x = [&](double z) { return ox + z * scale; };
  auto y = [&](double r) { return oy - r * scale; };

  std::string svg = svg_start(kPageWidth, kPageHeight);
  svg += "<rect x=\"10\" y=\"10\" width=\"" + num(kPageWidth - 20) + "\" height=\"" +
         num(kPageHeight - 20) + "\" fill=\"none\" stroke=\"black\" stroke-width=\"1.5\"/>\n";
  svg += text_element(ox, 40, "Half-section (above the axis) and outside (below)", 15, "start",
                      "bold");
  // The cut metal above the axis.
  std::string d = "M";
  for (std::size_t i = 0; i < section.size(); ++i) {
    d += pt(x(section[i].z), y(section[i].r)) + (i + 1 < section.size() ? " L" : " Z");
  }
  svg += path_element(d, "fill=\"#d4d4d4\" stroke=\"black\" stroke-width=\"1.2\"");
  // The outside below it: its silhouette, the bore hidden.
  std::string out = "M" + pt(x(0), y(0));
  for (const SectionPoint& p : shell.outer) out += " L" + pt(x(p.z), y(-p.r));
  out += " L" + pt(x(top), y(0));
  svg += path_element(out, "fill=\"none\" stroke=\"black\" stroke-width=\"1.2\"");
  for (std::size_t i = 1; i + 1 < shell.outer.size(); ++i) {
    // Where the outside bends or steps, the line across the view.
    if (shell.outer[i].z <= 0 || shell.outer[i].z >= top) continue;
    if (i > 0 && shell.outer[i - 1].z == shell.outer[i].z) continue;
    svg += "<line x1=\"" + num(x(shell.outer[i].z)) + "\" y1=\"" + num(y(0)) + "\" x2=\"" +
           num(x(shell.outer[i].z)) + "\" y2=\"" + num(y(-shell.outer[i].r)) +
           "\" stroke=\"black\" stroke-width=\"0.6\"/>\n";
  }
  svg += "<line x1=\"" + num(x(0) - 15) + "\" y1=\"" + num(oy) + "\" x2=\"" + num(x(top) + 15) +
         "\" y2=\"" + num(oy) +
         "\" stroke=\"#707070\" stroke-width=\"0.7\" stroke-dasharray=\"12 3 2 3\"/>\n";

  // Diameters at both ends, lengths below.
  const double ra = shell.inner.back().r, rout = shell.outer.back().r;
  const double r0 = shell.inner.front().r, rend = shell.outer.front().r;
  // A diameter too small at this scale for its label between the extension
  // lines is left to the wall's table.
  const auto diameter = [&](double z, double r, double nx, double offset) {
    const std::string label = kDiameter + mm2(2 * r);
    if (2 * r * scale < 7.2 * static_cast<double>(label.size()) + 8) return std::string();
    return dimension(x(z), y(r), x(z), y(-r), nx, 0, offset, label);
  };
  svg += diameter(top, ra, 1, 22) + diameter(top, rout, 1, 58);
  svg += diameter(0, r0, -1, 22) + diameter(0, rend, -1, 58);
  const double below = y(-widest);
  // A span too short for its name and length between the arrows gets the length alone.
  const auto named = [](double span_px, const std::string& name, const std::string& length) {
    const double width = 7.2 * static_cast<double>(name.size() + 1 + length.size());
    return span_px >= width + 30 ? name + " " + length : length;
  };
  svg +=
      dimension(x(0), below, x(guide), below, 0, 1, 22, named(guide * scale, "guide", mm2(guide)));
  svg += dimension(x(guide), below, x(top), below, 0, 1, 22,
                   named((top - guide) * scale, "horn", mm2(top - guide)));
  svg += dimension(x(0), below, x(top), below, 0, 1, 52, "overall " + mm2(top));

  // The wall's points and the notes, right of the section.
  Table wall{"Wall (inner), from the guide's end", {40, 120, 200}, {"", "z", kDiameter}, {}};
  std::vector<SectionPoint> points = {shell.inner.front()};
  for (const WallPoint& p : horn.wall) points.push_back({10 * p.r_cm, guide + 10 * p.z_cm});
  for (std::size_t i = 0; i < points.size(); ++i) {
    wall.rows.push_back({std::to_string(i + 1), mm2(points[i].z), mm2(2 * points[i].r)});
  }
  const double right = 840;
  svg += table_svg(wall, right, 40, 14, 12);
  double ny = 40 + 14 * (static_cast<double>(wall.rows.size()) + 2) + 20;
  std::vector<std::string> notes;
  if (!horn.slots.empty()) {
    notes.push_back("Slots cut radially, flat-bottomed, their");
    notes.push_back("  walls normal to the axis; depth from the");
    notes.push_back("  wall's " + std::string(kDiameter) + " at the slot's near edge.");
  }
  notes.push_back("Wall " + mm2(drawing.wall_mm) + " thick at least, outside");
  notes.push_back(horn.slots.empty() ? "  the bore." : "  the deepest slot of each wall piece.");
  if (shell.plate_radius > 0) {
    notes.push_back("Plain plate " + std::string(kDiameter) + mm2(2 * shell.plate_radius) + ", " +
                    mm2(shell.plate_thickness) + " thick, no holes:");
    notes.push_back("  no standard circular-guide flange has");
    notes.push_back("  dimensions here; drill it to the mating");
    notes.push_back("  flange's drawing.");
  } else {
    notes.push_back("No flange: the guide's end is plain.");
  }
  if (!drawing.tolerance.empty()) notes.push_back("General tolerances: " + drawing.tolerance);
  notes.push_back("All dimensions in mm.");
  for (const std::string& line : notes) {
    svg += text_element(right - 60, ny, line, 12, "start", "");
    ny += 15;
  }

  // The slots, in as many blocks of rows as the lower sheet needs.
  if (!horn.slots.empty()) {
    const double y0 = below + 90, y1 = kPageHeight - 30;
    const double block_width = 265;
    const std::size_t blocks_across = 4;  // 20 .. 1080 px; the title block takes the last
    std::size_t per_block = static_cast<std::size_t>((y1 - y0 - 40) / 12);
    const std::size_t n = horn.slots.size();
    double step = 12, size = 11;
    if (per_block * (blocks_across - 1) < n) {
      step = std::max(6.0, (y1 - y0 - 40) * (blocks_across - 1) / static_cast<double>(n));
      size = std::min(11.0, step - 1);
      per_block = static_cast<std::size_t>((y1 - y0 - 40) / step);
    }
    for (std::size_t b = 0; b * per_block < n; ++b) {
      Table t{b == 0 ? "Slots, from the guide's end" : "Slots, continued",
              {28, 88, 138, 185, 255},
              {"", "z", "width", "depth", kDiameter + std::string(" bottom")},
              {}};
      for (std::size_t k = b * per_block; k < std::min(n, (b + 1) * per_block); ++k) {
        const WallSlot& s = horn.slots[k];
        const double z = guide + 10 * s.z_cm;
        // The groove's bottom as the section has it.
        double bottom = 0;
        for (std::size_t i = 0; i + 1 < shell.inner.size(); ++i) {
          if (std::fabs(shell.inner[i].z - z) < 1e-9 && shell.inner[i + 1].z == shell.inner[i].z) {
            bottom = shell.inner[i + 1].r;
            break;
          }
        }
        t.rows.push_back({std::to_string(k + 1), mm2(z), mm2(10 * s.width_cm), mm2(10 * s.depth_cm),
                          mm2(2 * bottom)});
      }
      svg += table_svg(t, 20 + static_cast<double>(b) * block_width + 10, y0, step, size);
    }
  }

  // Title block.
  const double tx = 790, ty = 640;
  svg += "<rect x=\"" + num(tx) + "\" y=\"" + num(ty) + "\" width=\"" + num(kPageWidth - 10 - tx) +
         "\" height=\"" + num(kPageHeight - 10 - ty) +
         "\" fill=\"none\" stroke=\"black\" stroke-width=\"1.5\"/>\n";
  double line_y = ty + 24;
  for (std::size_t i = 0; i < drawing.title_block.size(); ++i) {
    svg += text_element(tx + 12, line_y, drawing.title_block[i], i == 0 ? 14 : 11, "start",
                        i == 0 ? "bold" : "");
    line_y += i == 0 ? 20 : 15;
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace zolv
