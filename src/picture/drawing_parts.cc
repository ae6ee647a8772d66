/*
 * Turns positions, sizes and angles into strings of SVG markup, which a caller joins in the order
 * they are to be painted. Nothing is kept between calls. Larger marks are built from smaller ones:
 * a dimension adds an arrowhead at both ends, and a flare arc goes through the path helper. For an
 * angle's label only the place is worked out here; the caller writes the text.
 */
#include "picture/drawing_parts.h"

#include <cmath>
#include <cstdio>

#include "base/plane.h"
#include "base/text.h"
#include "picture/svg_text.h"

namespace zolv {

std::string angle_degrees(double v) { return decimals_text(v, 2) + "\xC2\xB0"; }

double scale_bar_length(double most) {
  // p is the power of ten at or below `most`, which must be positive to have a logarithm. The
  // largest multiple that fits wins: for 37, p is 10, 50 is too long and 20 is returned.
  const double p = std::pow(10.0, std::floor(std::log10(most)));
  for (double m : {5.0, 2.0, 1.0}) {
    if (m * p <= most) return m * p;
  }
  return p;
}

std::string scale_bar(double x, double y, double bar, double scale, const std::string& label) {
  const double bx = x;
  const double by = y;
  std::string svg;
  for (int i = 0; i < 5; ++i) {
    svg += "<rect x=\"" + num(bx + i * bar * scale / 5) + "\" y=\"" + num(by) + "\" width=\"" +
           num(bar * scale / 5) + "\" height=\"6\" fill=\"" + (i % 2 ? "white" : "black") +
           "\" stroke=\"black\" stroke-width=\"0.7\"/>\n";
  }
  svg += text_element(bx, by - 5, "0", 12, "middle", "");
  svg += text_element(bx + bar * scale, by - 5, label, 12, "middle", "");
  return svg;
}

std::string path_element(const std::string& d, std::string_view style) {
  return "<path d=\"" + d + "\" " + std::string(style) + "/>\n";
}

std::string pt(double x, double y) { return num(x) + " " + num(y); }

std::string arrowhead(double x, double y, double dx, double dy) {
  // The direction may have any length but zero, as it is divided by its length. A tip at (100, 50)
  // pointing along (1, 0) gets its base corners at (91, 53) and (91, 47).
  const double len = std::hypot(dx, dy);
  const double ux = dx / len;
  const double uy = dy / len;
  const double bx = x - 9 * ux;
  const double by = y - 9 * uy;
  return "<path d=\"M" + pt(x, y) + " L" + pt(bx - 3 * uy, by + 3 * ux) + " L" +
         pt(bx + 3 * uy, by - 3 * ux) + " Z\" fill=\"black\" stroke=\"none\"/>\n";
}

std::string dimension(double px, double py, double qx, double qy, double nx, double ny,
                      double offset, const std::string& label) {
  const double ax = px + nx * offset;
  const double ay = py + ny * offset;
  const double bx = qx + nx * offset;
  const double by = qy + ny * offset;
  std::string s;
  s += "<g stroke=\"black\" stroke-width=\"0.7\">\n";
  s += line_element(px + nx * 3, py + ny * 3, ax + nx * 6, ay + ny * 6);
  s += line_element(qx + nx * 3, qy + ny * 3, bx + nx * 6, by + ny * 6);
  s += line_element(ax, ay, bx, by);
  s += "</g>\n";
  s += arrowhead(ax, ay, ax - bx, ay - by);
  s += arrowhead(bx, by, bx - ax, by - ay);
  const double mx = (ax + bx) / 2 + nx * 12;
  // The added 4 px lower the baseline so that the text sits centred on its point; the rotation
  // below turns about that point, hence my - 4.
  const double my = (ay + by) / 2 + ny * 12 + 4;
  if (std::fabs(ax - bx) < 1e-9) {  // vertical: the label reads upwards
    s += "<text x=\"" + num(mx) + "\" y=\"" + num(my) +
         "\" font-size=\"13\" text-anchor=\"middle\" transform=\"rotate(-90 " + num(mx) + " " +
         num(my - 4) + ")\">" + escape_xml(label) + "</text>\n";
  } else {
    s += text_element(mx, my, label, 13, "middle", "");
  }
  return s;
}

std::string flare_arc(double cx, double cy, double r, double alpha) {
  const double a = alpha / kRad;
  std::string s = "<g fill=\"none\" stroke=\"black\" stroke-width=\"0.7\">\n";
  s += "<line x1=\"" + num(cx) + "\" y1=\"" + num(cy) + "\" x2=\"" + num(cx + r * 1.15) +
       "\" y2=\"" + num(cy) + "\" stroke-dasharray=\"4 3\"/>\n";
  s += path_element(std::string("M") + pt(cx + r, cy) + " A" + pt(r, r) + " 0 0 0 " +
                        pt(cx + r * std::cos(a), cy - r * std::sin(a)),
                    "");
  return s + "</g>\n";
}

LabelPlace angle_label_place(double cx, double cy, double r, double alpha, double width,
                             double room, double left, double right) {
  const double a = alpha / kRad;
  const double t = std::tan(a);
  // Beside the arc, or above the wall's end at the arc for a narrow wedge, as
  // the drawings always placed them: kept wherever they clear the wall (the
  // label's top 13 px over its baseline, its foot 3 px under) and end before
  // the aperture.
  const LabelPlace wide{cx + r + 6, cy - r * std::sin(a / 2) + 2};
  // The wall rises to the right, so the label's upper left corner comes nearest to it. With r = 90
  // and alpha = 20 the label's top is 26.6 px above cy and the wall 34.9 px, which fits; at 10
  // degrees it is 18.8 against 16.9, which does not.
  if (alpha >= 10 && wide.y - 13 > cy - (wide.x - cx) * t + 2 && wide.x + width < right) {
    return wide;
  }
  const double x = cx + r * std::cos(a) + 4;
  const LabelPlace narrow{x, cy - r * std::sin(a) - 12};
  // Above the wall the label's right end is the tight one, so the wall's height is taken there.
  if (narrow.y + 3 < cy - (x - cx + width) * t && x + width < right) return narrow;
  // The baseline 14 px down and the 3 px under it make up the 17 px asked for.
  if (room >= 17 && cx + r + 6 + width < right) return {cx + r + 6, cy + 14};
  if (cx - 8 - width > left) return {cx - 8 - width, cy - 6};
  return {x, cy - (x - cx + width) * t - 6};
}

}  // namespace zolv
