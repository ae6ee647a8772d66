// The labels of an SVG drawing that overlap a line: every <text> as a box of
// its estimated size (13 px text about 7 px a character, its top 14 px over
// the baseline at 13 px, rotated as its transform says), with a margin of
// 2 px, against every line, rectangle edge and straight path segment (arcs
// left out). What the drawings write is simple enough to read with string
// searches.
#ifndef ZOLV_TESTS_LABEL_OVERLAP_H_
#define ZOLV_TESTS_LABEL_OVERLAP_H_

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace zolv {

namespace overlap_detail {

inline double attr(const std::string& e, const std::string& name) {
  const std::size_t p = e.find(" " + name + "=\"");
  return p == std::string::npos ? 0 : std::atof(e.c_str() + p + name.size() + 3);
}

inline std::string attr_text(const std::string& e, const std::string& name) {
  const std::size_t p = e.find(" " + name + "=\"");
  if (p == std::string::npos) return "";
  const std::size_t start = p + name.size() + 3;
  return e.substr(start, e.find('"', start) - start);
}

// Whether segment (x1, y1)-(x2, y2) meets box [x0, x1] x [y0, y1].
inline bool meets(const std::array<double, 4>& s, const std::array<double, 4>& b) {
  const double dx = s[2] - s[0];
  const double dy = s[3] - s[1];
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {s[0] - b[0], b[2] - s[0], s[1] - b[1], b[3] - s[1]};
  double u0 = 0;
  double u1 = 1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
    } else if (p[i] < 0) {
      u0 = std::max(u0, q[i] / p[i]);
    } else {
      u1 = std::min(u1, q[i] / p[i]);
    }
  }
  return u0 <= u1;
}

}  // namespace overlap_detail

// The texts of the labels that overlap a line.
inline std::vector<std::string> labels_over_lines(const std::string& svg) {
  using overlap_detail::attr;
  using Seg = std::array<double, 4>;
  std::vector<Seg> segs;
  std::vector<std::pair<std::string, Seg>> boxes;
  for (std::size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
    const std::size_t end = svg.find('>', at);
    const std::string e = svg.substr(at, end - at + 1);
    if (e.rfind("<line ", 0) == 0) {
      segs.push_back({attr(e, "x1"), attr(e, "y1"), attr(e, "x2"), attr(e, "y2")});
    } else if (e.rfind("<rect x=", 0) == 0) {
      const double x = attr(e, "x"), y = attr(e, "y"), w = attr(e, "width"), h = attr(e, "height");
      for (const Seg& s : {Seg{x, y, x + w, y}, Seg{x + w, y, x + w, y + h},
                           Seg{x + w, y + h, x, y + h}, Seg{x, y + h, x, y}}) {
        segs.push_back(s);
      }
    } else if (e.rfind("<path ", 0) == 0) {
      std::string d = overlap_detail::attr_text(e, "d");
      d = d.substr(0, d.find('A'));
      std::vector<std::pair<double, double>> pts;
      for (std::size_t i = 0; i < d.size();) {
        if (d[i] == 'M' || d[i] == 'L' || d[i] == ' ' || d[i] == 'Z') {
          ++i;
          continue;
        }
        char* next = nullptr;
        const double x = std::strtod(d.c_str() + i, &next);
        const double y = std::strtod(next, &next);
        pts.push_back({x, y});
        i = static_cast<std::size_t>(next - d.c_str());
      }
      for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        segs.push_back({pts[i].first, pts[i].second, pts[i + 1].first, pts[i + 1].second});
      }
    } else if (e.rfind("<text ", 0) == 0) {
      const std::size_t close = svg.find("</text>", end);
      const std::string label = svg.substr(end + 1, close - end - 1);
      std::size_t chars = 0;
      for (unsigned char c : label) chars += (c & 0xC0) != 0x80;
      const double size = attr(e, "font-size");
      const double w = static_cast<double>(chars) * 6.8 * size / 13;
      const std::string anchor = overlap_detail::attr_text(e, "text-anchor");
      const double x = attr(e, "x");
      const double y = attr(e, "y");
      const double x0 = anchor == "start" ? x : anchor == "middle" ? x - w / 2 : x - w;
      Seg b{x0 - 2, y - 14 * size / 13, x0 + w + 2, y + 4};
      const std::size_t rot = e.find("rotate(-90 ");
      if (rot != std::string::npos) {
        char* next = nullptr;
        const double cx = std::strtod(e.c_str() + rot + 11, &next);
        const double cy = std::strtod(next, nullptr);
        // (px, py) -> (cx + py - cy, cy - px + cx)
        b = Seg{cx + b[1] - cy, cy - b[2] + cx, cx + b[3] - cy, cy - b[0] + cx};
      }
      if (!label.empty()) boxes.push_back({label, b});
    }
  }
  std::vector<std::string> over;
  for (const auto& [label, box] : boxes) {
    for (const Seg& s : segs) {
      if (overlap_detail::meets(s, box)) {
        over.push_back(label);
        break;
      }
    }
  }
  return over;
}

}  // namespace zolv

#endif  // ZOLV_TESTS_LABEL_OVERLAP_H_
