/*
 * Lays out a sheet of fixed size and fills it with views of one horn, appending SVG text in
 * painting order. A single scale in px per cm is worked out first from the horn's largest extents,
 * and the sections, the front view and the scale bar all use it, so lengths can be compared across
 * the sheet. The same section code runs once for the H plane and once for the E plane, fed with
 * that plane's sides and angle. Positions of the views are constants in px; only what is drawn
 * around them grows with the horn.
 */
#include "picture/horn_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/plane.h"
#include "base/text.h"
#include "picture/drawing_parts.h"
#include "picture/svg_text.h"

namespace zolv {
namespace {

constexpr double kWidth = 1100;
constexpr double kHeight = 760;

// Lengths as the drawing labels them: cm with three decimals.
std::string cm(double v) { return decimals_text(v, 3); }

// What differs between the two planes; the lengths along the axis come from the geometry. It is
// filled by position in horn_drawing_svg, so the order of the fields matters. The walls are drawn
// from the sides, the arc and its label from alpha.
struct Section {
  char plane;            // 'H' or 'E'
  double guide_side;     // a or b, cm
  double aperture_side;  // A or B, cm
  double alpha;          // designed half-angle, degrees
};

// One section: the axis runs left to right from the guide's end (at ox) to
// the aperture; oy is the axis. `scale` px per cm.
std::string section_view(const HornGeometry& g, const Section& sec, double ox, double oy,
                         double scale) {
  const double lg = g.guide_length;
  const double lf = g.flare_length;
  const double w = sec.guide_side / 2;
  const double big_w = sec.aperture_side / 2;
  // These map cm to px: z runs along the axis from the guide's end, v is the height over the axis,
  // negated because SVG's y grows downwards.
  auto x = [&](double z) { return ox + z * scale; };
  auto y = [&](double v) { return oy - v * scale; };
  std::string s;
  // The names mean the case of the letter, not a position: small for the guide's side, capital for
  // the aperture's.
  const std::string lower = sec.plane == 'H' ? "a" : "b";
  const std::string upper = sec.plane == 'H' ? "A" : "B";
  s += text_element(ox, y(std::max(w, big_w)) - 34, std::string(1, sec.plane) + "-plane section",
                    15, "start", "bold");
  // Axis.
  s += "<line x1=\"" + num(x(0) - 15) + "\" y1=\"" + num(oy) + "\" x2=\"" + num(x(lg + lf) + 15) +
       "\" y2=\"" + num(oy) +
       "\" stroke=\"#707070\" stroke-width=\"0.7\" stroke-dasharray=\"12 3 2 3\"/>\n";
  // Inner walls: guide, then flare.
  for (double sign : {1.0, -1.0}) {
    s += path_element(std::string("M") + pt(x(0), y(sign * w)) + " L" + pt(x(lg), y(sign * w)) +
                          " L" + pt(x(lg + lf), y(sign * big_w)),
                      "fill=\"none\" stroke=\"black\" stroke-width=\"2\"");
  }
  // Guide mouth (where the flare starts) and aperture.
  s += "<g stroke=\"#707070\" stroke-width=\"0.7\" stroke-dasharray=\"4 3\">\n";
  s += line_element(x(lg), y(w), x(lg), y(-w));
  s += line_element(x(lg + lf), y(big_w), x(lg + lf), y(-big_w));
  s += line_element(x(0), y(w), x(0), y(-w));
  s += "</g>\n";
  // Sides.
  s += dimension(x(0), y(w), x(0), y(-w), -1, 0, 25, lower + " = " + cm(sec.guide_side));
  s += dimension(x(lg + lf), y(big_w), x(lg + lf), y(-big_w), 1, 0, 25,
                 upper + " = " + cm(sec.aperture_side));
  // Lengths below the lower wall.
  const double below = y(-std::max(w, big_w));
  // Both lengths are measured from the same height, that of the lower of the two wall ends, so
  // their dimension lines form one row clear of the flare.
  s += dimension(x(0), below, x(lg), below, 0, 1, 20, "guide " + cm(lg));
  s += dimension(x(lg), below, x(lg + lf), below, 0, 1, 20, "L = " + cm(lf));
  // Flare angle at the upper wall's bend.
  const double r = std::min(lf * scale * 0.45, 90.0);
  // The arc is centred where the upper wall bends. Its radius is at most 0.45 of the flare's drawn
  // length, so the dashed line, 1.15 radii long, ends before the aperture.
  const double cx = x(lg);
  const double cy = y(w);
  s += flare_arc(cx, cy, r, sec.alpha);
  const std::string label =
      "\xCE\xB1" + std::string(1, sec.plane) + " = " + angle_degrees(sec.alpha);
  // The width is an estimate of 7.5 px for each of 11 characters, as in a label with an angle like
  // 11.10. The free room under the horizontal reaches down to the axis, half the guide's side.
  const LabelPlace at =
      angle_label_place(cx, cy, r, sec.alpha, 7.5 * 11, w * scale, x(0) + 2, x(lg + lf) - 6);
  s += text_element(at.x, at.y, label, 13, "start", "");
  return s;
}

}  // namespace

std::string horn_drawing_svg(const HornGeometry& g, const std::vector<std::string>& title_block) {
  // The total length and every side divided by below must be positive. For a total of 20 cm, a
  // tallest side of 14 cm and an aperture of 14 x 10 cm the candidates are 23.5, 14.3, 20 and 25
  // px per cm, and 14.3 is taken.
  const double total = static_cast<double>(g.guide_length) + g.flare_length;
  const double tallest = std::max<double>({g.a, g.b, g.aperture_h, g.aperture_e});
  // One scale for every view: the sections get 640 x 230 px, the front view
  // 360 x 300 px.
  const double scale =
      std::min<double>({470 / total, 200 / tallest, 280 / g.aperture_h, 250 / g.aperture_e});

  std::string svg = svg_start(kWidth, kHeight);
  svg += "<rect x=\"10\" y=\"10\" width=\"" + num(kWidth - 20) + "\" height=\"" +
         num(kHeight - 20) + "\" fill=\"none\" stroke=\"black\" stroke-width=\"1.5\"/>\n";

  const double ox = 110;
  svg += section_view(g, {'H', g.a, g.aperture_h, g.alpha_h}, ox, 200, scale);
  svg += section_view(g, {'E', g.b, g.aperture_e, g.alpha_e}, ox, 530, scale);

  // Front view: the aperture, and the guide opening seen through it.
  const double fx = 870;
  const double fy = 230;
  auto rect = [&](double w, double h, std::string_view style) {
    return "<rect x=\"" + num(fx - w * scale / 2) + "\" y=\"" + num(fy - h * scale / 2) +
           "\" width=\"" + num(w * scale) + "\" height=\"" + num(h * scale) + "\" " +
           std::string(style) + "/>\n";
  };
  svg += text_element(fx, fy - g.aperture_e * scale / 2 - 60, "Front view (aperture)", 15, "middle",
                      "bold");
  svg += rect(g.aperture_h, g.aperture_e, "fill=\"none\" stroke=\"black\" stroke-width=\"2\"");
  svg += rect(g.a, g.b, "fill=\"#e8e8e8\" stroke=\"black\" stroke-width=\"1.2\"");
  // Joins each corner of the aperture to the same corner of the guide opening: the flare's four
  // edges as seen from the front.
  for (double sx : {-1.0, 1.0}) {
    for (double sy : {-1.0, 1.0}) {
      svg += "<line x1=\"" + num(fx + sx * g.aperture_h * scale / 2) + "\" y1=\"" +
             num(fy + sy * g.aperture_e * scale / 2) + "\" x2=\"" + num(fx + sx * g.a * scale / 2) +
             "\" y2=\"" + num(fy + sy * g.b * scale / 2) +
             "\" stroke=\"black\" stroke-width=\"0.7\"/>\n";
    }
  }
  const double left = fx - g.aperture_h * scale / 2;
  const double right = fx + g.aperture_h * scale / 2;
  const double top = fy - g.aperture_e * scale / 2;
  const double bottom = fy + g.aperture_e * scale / 2;
  svg += dimension(left, top, right, top, 0, -1, 22, "A = " + cm(g.aperture_h));
  svg += dimension(right, bottom, right, top, 1, 0, 22, "B = " + cm(g.aperture_e));
  // The space after the multiplication sign's bytes is needed: a b right behind them would be read
  // as one more hex digit of the escape.
  svg += text_element(fx, bottom + 24,
                      "guide opening a \xC3\x97 b = " + cm(g.a) + " \xC3\x97 " + cm(g.b), 12,
                      "middle", "");

  // Scale bar in cm.
  const double bar = scale_bar_length(180 / scale);
  const double bx = 40;
  const double by = 720;
  // The bar is the longest round length within 180 px: at 14.3 px per cm that is 12.6 cm, so it
  // shows 10 cm in 143 px.
  svg += scale_bar(bx, by, bar, scale, num(bar) + " cm");
  svg += text_element(bx + bar * scale + 40, by + 7, "all dimensions in cm", 12, "start", "");

  // Title block.
  const double tx = 680;
  const double ty = 560;
  svg += "<rect x=\"" + num(tx) + "\" y=\"" + num(ty) + "\" width=\"" + num(kWidth - 10 - tx) +
         "\" height=\"" + num(kHeight - 10 - ty) +
         "\" fill=\"none\" stroke=\"black\" stroke-width=\"1.5\"/>\n";
  // The box does not grow with the text. Baselines run 584, 608, 626 and on by 18, so the ninth
  // line, at 734, is the last above the bottom edge at 750.
  double line_y = ty + 24;
  for (std::size_t i = 0; i < title_block.size(); ++i) {
    svg += text_element(tx + 12, line_y, title_block[i], i == 0 ? 15 : 12, "start",
                        i == 0 ? "bold" : "");
    line_y += i == 0 ? 24 : 18;
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace zolv
