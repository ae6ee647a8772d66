/*
 * Turns a horn's shell into one A4 landscape SVG sheet for the workshop. The entry function finds
 * one scale that lets both plane sections fit, then appends the sections, the face seen from the
 * guide's end, the notes, the scale bar and the title block to a single string. Later elements
 * paint over earlier ones, so the order of appends matters. The helpers keep no state: they share
 * the shell, whose lengths are in mm and whose rings hold half sides, and a Units value that turns
 * mm into label text. The geometry's a and b are in cm and are multiplied by 10 wherever they are
 * drawn. The shell needs at least two inner rings and one outer ring.
 */
#include "picture/workshop_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>

#include "base/plane.h"
#include "base/text.h"
#include "picture/drawing_parts.h"
#include "picture/svg_text.h"

namespace zolv {
namespace {

// A4 landscape at 96 px to the inch.
constexpr double kSheetWidth = 1123;
constexpr double kSheetHeight = 794;
// An estimate, not a measured width: text_width scales it to other sizes, and the choice between a
// label inside its dimension and one beside it rests on it.
constexpr double kCharWidth = 7.2;  // of 13 px text, for room checks

// Takes every length in mm and converts only while writing text, so the drawing code never handles
// the chosen unit. Rounded values get two decimals in mm or three in cm, the same hundredth of a
// millimetre either way.
struct Units {
  bool mm;
  std::string operator()(double v_mm) const {
    return mm ? decimals_text(v_mm, 2) : decimals_text(v_mm / 10, 3);
  }
  // A value of the flange table, with the decimals it has (three at most).
  std::string exact(double v_mm) const {
    const double v = mm ? v_mm : v_mm / 10;
    std::string text;
    // Adds decimals until the text reads back as the value: 4.175 mm fails at two decimals and
    // stops at three. A value that needs more than four keeps its four-decimal text.
    for (int decimals = mm ? 2 : 3; decimals <= 4; ++decimals) {
      text = decimals_text(v, decimals);
      if (std::fabs(std::strtod(text.c_str(), nullptr) - v) < 1e-9) break;
    }
    return text;
  }
  const char* name() const { return mm ? "mm" : "cm"; }
};

// Text width in px, counting UTF-8 characters.
double text_width(const std::string& s, double size = 13) {
  std::size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte diameter sign
  // counts as one character.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return static_cast<double>(n) * kCharWidth * size / 13;
}

// A dimension whose label goes elsewhere.
std::string bare_dimension(double px, double py, double qx, double qy, double nx, double ny,
                           double offset) {
  std::string s = dimension(px, py, qx, qy, nx, ny, offset, "");
  // Cuts from the last text element to the end of the string, which relies on dimension() writing
  // its label after its lines and arrows. With no text element the whole string is kept.
  const std::size_t text = s.rfind("<text");
  return text == std::string::npos ? s : s.substr(0, text);
}

// A vertical dimension from (x, y1) to (x, y2), `offset` px along nx (±1):
// the label at its middle, or past its upper end when the span is too short
// for it.
std::string vertical_dim(double x, double y1, double y2, double nx, double offset,
                         const std::string& label) {
  const double span = std::fabs(y2 - y1);
  // The 30 px leave room for the arrows at both ends. A nine-character label is taken as 64.8 px
  // wide, so it needs a span of 94.8 px to sit in the middle.
  if (span >= text_width(label) + 30) return dimension(x, y1, x, y2, nx, 0, offset, label);
  std::string s = bare_dimension(x, y1, x, y2, nx, 0, offset);
  const double lx = x + nx * (offset + 12);
  // The label is centred on this point and turned to read upwards, so half its width plus 14 px
  // keeps its lower end clear of the dimension's upper end.
  const double ly = std::min(y1, y2) - 14 - text_width(label) / 2;
  s += "<text x=\"" + num(lx) + "\" y=\"" + num(ly + 4) +
       "\" font-size=\"13\" text-anchor=\"middle\" transform=\"rotate(-90 " + num(lx) + " " +
       num(ly) + ")\">" + escape_xml(label) + "</text>\n";
  return s;
}

// A horizontal dimension below (y grows down) from x1 to x2: the label at its
// middle, or beside it when the span is too short for it: left of its start,
// or (`after`) right of its end.
std::string horizontal_dim(double x1, double x2, double y, double offset, const std::string& label,
                           bool after) {
  // The span is signed, so x1 has to be the left end; a reversed pair would be taken as too short
  // for its label.
  if (x2 - x1 >= text_width(label) + 30) return dimension(x1, y, x2, y, 0, 1, offset, label);
  std::string s = bare_dimension(x1, y, x2, y, 0, 1, offset);
  s +=
      text_element(after ? x2 + 8 : x1 - 8, y + offset + 4, label, 13, after ? "start" : "end", "");
  return s;
}

// One side of the section only, as distances from the axis in mm; section_view mirrors it for the
// other side.
struct Profile {
  std::vector<std::pair<double, double>> outer;  // (z, half side), z ascending
  std::vector<std::pair<double, double>> inner;
};

// The solid's outline in one section plane: x (H) or y (E) half sides.
Profile section_profile(const HornShell& shell, const ShellOptions& o, bool h) {
  Profile p;
  // A table flange is not among the shell's outer rings, so its two corners go in first, at z = 0
  // and at its thickness. The two neighbouring points with different half sides then draw the step
  // from flange to guide. A round flange has the same half size in both planes, hence its width
  // for E too.
  if (shell.flange != nullptr) {
    const Flange& f = *shell.flange;
    const double half = (h || f.round ? f.width : f.height) / 2;
    p.outer.push_back({0, half});
    p.outer.push_back({f.thickness, half});
  }
  for (const Ring& r : shell.outer) p.outer.push_back({r.z, h ? r.hx : r.hy});
  for (const Ring& r : shell.inner) p.inner.push_back({r.z, h ? r.hx : r.hy});
  (void)o;
  return p;
}

// (ox, oy) is the sheet position in px of the point on the axis at z = 0, and scale is px per mm.
struct SectionView {
  char plane;  // 'H' or 'E'
  double ox, oy, scale;
};

std::string section_view(const HornGeometry& g, const ShellOptions& o, const HornShell& shell,
                         const SectionView& v, const Units& u) {
  const bool h = v.plane == 'H';
  const Profile p = section_profile(shell, o, h);
  const double top = shell.inner.back().z;
  // The second inner ring is taken as the place where the guide ends and the flare begins; the
  // guide length, L and the angle are all measured from it.
  const double junction = shell.inner[1].z;
  auto x = [&](double z) { return v.ox + z * v.scale; };
  auto y = [&](double half) { return v.oy - half * v.scale; };
  // The largest half side, flange included, places the title above and the lengths below so that
  // both clear the metal.
  double most = 0;
  for (const auto& [z, half] : p.outer) most = std::max(most, half);
  std::string s;
  s += text_element(v.ox, y(most) - 34, std::string(1, v.plane) + "-plane section", 15, "start",
                    "bold");
  // The walls cut by the plane, each side.
  for (double sign : {1.0, -1.0}) {
    std::string d = "M";
    // Runs along the outside from the guide's end to the aperture and back along the inner wall,
    // so that closing the path outlines just the metal. The cavity stays unfilled.
    for (const auto& [z, half] : p.outer) d += pt(x(z), y(sign * half)) + " L";
    for (auto it = p.inner.rbegin(); it != p.inner.rend(); ++it) {
      d += pt(x(it->first), y(sign * it->second)) + (it + 1 == p.inner.rend() ? " Z" : " L");
    }
    s += path_element(d, "fill=\"#d4d4d4\" stroke=\"black\" stroke-width=\"1.4\"");
  }
  // Holes the plane cuts through the flange.
  if (shell.flange != nullptr) {
    const Flange& f = *shell.flange;
    for (const FlangeHole& hole : f.holes) {
      const double across = h ? hole.y : hole.x;
      const double along = h ? hole.x : hole.y;
      const double r = hole.diameter / 2;
      // The section plane passes through the axis, so it cuts a hole only if the hole's centre
      // lies nearer than its radius. The cut is a chord: a 4 mm hole centred 1.2 mm off the plane
      // shows sqrt(4 - 1.44) = 1.6 mm each side, 3.2 mm in all. Skipping the others also keeps the
      // root's argument positive.
      if (std::fabs(across) >= r) continue;
      const double half = std::sqrt(r * r - across * across);
      s += "<rect x=\"" + num(x(0)) + "\" y=\"" + num(y(along + half)) + "\" width=\"" +
           num(f.thickness * v.scale) + "\" height=\"" + num(2 * half * v.scale) +
           "\" fill=\"white\" stroke=\"black\" stroke-width=\"0.7\"/>\n";
    }
  }
  // Axis.
  s += "<line x1=\"" + num(x(0) - 15) + "\" y1=\"" + num(v.oy) + "\" x2=\"" + num(x(top) + 15) +
       "\" y2=\"" + num(v.oy) +
       "\" stroke=\"#707070\" stroke-width=\"0.7\" stroke-dasharray=\"12 3 2 3\"/>\n";

  const std::string inner_name = h ? "A" : "B";
  const double inner_top = p.inner.back().second;
  const double outer_top = p.outer.back().second;
  // The aperture's inner and outer sizes share the right-hand edge, so their offsets of 20 and 54
  // px keep the two dimension lines apart.
  s += vertical_dim(x(top), y(inner_top), y(-inner_top), 1, 20,
                    inner_name + " = " + u(2 * inner_top));
  s += vertical_dim(x(top), y(outer_top), y(-outer_top), 1, 54, "outer " + u(2 * outer_top));
  const double left = p.outer.front().second;
  s += vertical_dim(x(0), y(left), y(-left), -1, 20,
                    shell.flange != nullptr ? "flange " + u.exact(2 * left)
                                            : (o.flange ? "flange " : "outer ") + u(2 * left));
  const double below = y(-most);
  // The guide and L share one line of dimensions. When short, the guide's label goes out to the
  // left and L's to the right, so neither lands on the other's span; the overall length has a line
  // of its own 30 px lower.
  s += horizontal_dim(x(0), x(junction), below, 20, "guide " + u(junction), false);
  s += horizontal_dim(x(junction), x(top), below, 20, "L = " + u(top - junction), true);
  s += horizontal_dim(x(0), x(top), below, 50, "overall " + u(top), true);

  // The flare angle, inside the cavity at the inner wall's bend.
  const double alpha = h ? g.alpha_h : g.alpha_e;
  // Radians for tan, cos and sin below; the arc and the label take alpha itself.
  const double a = alpha / kRad;
  const double cx = x(junction);
  const double cy = y(p.inner.front().second);
  // The arc stays within 30% of the flare's length, and at most 60 px, so that it does not reach
  // the aperture on a short horn.
  const double r = std::min((top - junction) * v.scale * 0.3, 60.0);
  s += flare_arc(cx, cy, r, alpha);
  const std::string label = "\xCE\xB1" + std::string(1, v.plane) + " = " + angle_degrees(alpha);
  const double width = text_width(label);
  // Just over the horizontal, where the wedge is tall enough for the label
  // before the aperture; under it, where the guide leaves room; else over
  // the section under its title, with a leader to the arc.
  const double lx = cx + std::max(r * 1.15 + 4, 19 / std::tan(a));
  const double under_x = cx + r * 1.15 + 4;
  // The px from the guide's inner wall down to the axis. The label's baseline lies 14 px below the
  // wall, so 17 px keep it off the axis line.
  const double room = (p.inner.front().second) * v.scale;
  // The text needs about 19 px of wedge height, reached at 19 / tan(a) from the bend: 71 px at 15
  // degrees but 108 px at 10 degrees. A very small angle pushes lx far to the right, fails this
  // test and falls through to the other two places.
  if (lx + width < x(top) - 6) {
    s += text_element(lx, cy - 4, label, 13, "start", "");
  } else if (room >= 17 && under_x + width < x(top) - 6) {
    s += text_element(under_x, cy + 14, label, 13, "start", "");
  } else {
    const double ty = y(most) - 12;
    // The leader starts at the middle of the arc, at half the angle, and ends just under the
    // middle of the label.
    s += "<line x1=\"" + num(cx + r * std::cos(a / 2)) + "\" y1=\"" +
         num(cy - r * std::sin(a / 2)) + "\" x2=\"" + num(v.ox + width / 2) + "\" y2=\"" +
         num(ty + 8) + "\" stroke=\"black\" stroke-width=\"0.5\"/>\n";
    s += text_element(v.ox, ty, label, 13, "start", "");
  }
  return s;
}

// The holes as the notes list them: one line a kind (diameter and place
// pattern).
std::vector<std::string> hole_lines(const Flange& f, const Units& u) {
  // Holes that mirror each other across the axes share a key, because it holds absolute
  // coordinates. The map sorts by key, so `order` keeps the kinds as the flange first lists them.
  std::map<std::tuple<double, double, double>, std::vector<const FlangeHole*>> groups;
  std::vector<std::tuple<double, double, double>> order;
  for (const FlangeHole& h : f.holes) {
    const auto key = std::make_tuple(std::fabs(h.x), std::fabs(h.y), h.diameter);
    if (groups[key].empty()) order.push_back(key);
    groups[key].push_back(&h);
  }
  auto signed_value = [&](double v) {
    return (v < 0 ? "\xE2\x88\x92" : "") + u.exact(std::fabs(v));
  };
  std::vector<std::string> lines;
  for (const auto& key : order) {
    const auto& holes = groups[key];
    const auto [ax, ay, d] = key;
    std::string where;
    // The ± form stands for every combination of signs: four holes off both axes, or two when one
    // coordinate is 0. Two holes at (8, 6) and (-8, -6) would read as four that way, so such
    // groups are written out hole by hole.
    if (holes.size() == 4 || (holes.size() == 2 && (ax == 0 || ay == 0))) {
      where = "(" + (ax == 0 ? std::string("0") : "\xC2\xB1" + u.exact(ax)) + ", " +
              (ay == 0 ? std::string("0") : "\xC2\xB1" + u.exact(ay)) + ")";
    } else {
      for (const FlangeHole* h : holes) {
        where +=
            (where.empty() ? "(" : ", (") + signed_value(h->x) + ", " + signed_value(h->y) + ")";
      }
    }
    lines.push_back(std::to_string(holes.size()) + "\xC3\x97 \xC3\x98" + u.exact(d) +
                    " through at " + where);
  }
  return lines;
}

// The flange (or the guide's end) seen from the guide's end, to its own
// scale: x to the right, y up; its holes, sizes and the guide's opening.
std::string flange_face(const HornGeometry& g, const ShellOptions& o, const HornShell& shell,
                        const Units& u) {
  std::string svg;
  const Ring& end = shell.outer.front();
  const Flange* f = shell.flange;
  const double fw = f != nullptr ? f->width : 2 * end.hx;
  const double fh = f != nullptr ? (f->round ? f->width : f->height) : 2 * end.hy;
  // Fits the face into 280 by 230 px: a 40 mm square flange gets min(7, 5.75) = 5.75 px per mm.
  // This is independent of the sections' scale, hence the note under the title.
  const double es = std::min(280 / fw, 230 / fh);
  const double ex = 915;
  const double ey = 240;
  auto px = [&](double v) { return ex + v * es; };
  auto py = [&](double v) { return ey - v * es; };
  const std::string face_title = f != nullptr
                                     ? "Flange " + std::string(f->name) + ", from the guide's end"
                                     : std::string(o.flange ? "Plain flange, from the guide's end"
                                                            : "The guide's end (no flange)");
  svg += text_element(ex, py(fh / 2) - 76, face_title, 15, "middle", "bold");
  svg += text_element(ex, py(fh / 2) - 58, "(to its own scale)", 12, "middle", "");
  const std::string outline_style = "fill=\"none\" stroke=\"black\" stroke-width=\"1.6\"";
  if (f != nullptr && f->round) {
    svg += "<circle cx=\"" + num(ex) + "\" cy=\"" + num(ey) + "\" r=\"" + num(fw / 2 * es) + "\" " +
           outline_style + "/>\n";
  } else {
    svg += "<rect x=\"" + num(px(-fw / 2)) + "\" y=\"" + num(py(fh / 2)) + "\" width=\"" +
           num(fw * es) + "\" height=\"" + num(fh * es) + "\" " + outline_style + "/>\n";
  }
  // Drawn after the outline and filled, so the opening shows as a grey window in the face.
  svg += "<rect x=\"" + num(px(-10 * g.a / 2)) + "\" y=\"" + num(py(10 * g.b / 2)) + "\" width=\"" +
         num(10 * g.a * es) + "\" height=\"" + num(10 * g.b * es) +
         "\" fill=\"#e8e8e8\" stroke=\"black\" stroke-width=\"1.2\"/>\n";
  // line_element sets no stroke, so the centre lines take theirs from this group; the crosses on
  // the holes below rely on their group in the same way.
  svg += "<g stroke=\"#707070\" stroke-width=\"0.7\" stroke-dasharray=\"12 3 2 3\">\n";
  svg += line_element(px(-fw / 2) - 10, ey, px(fw / 2) + 10, ey);
  svg += line_element(ex, py(fh / 2) + -10, ex, py(-fh / 2) + 10);
  svg += "</g>\n";
  if (f != nullptr) {
    svg += "<g fill=\"none\" stroke=\"black\" stroke-width=\"1\">\n";
    for (const FlangeHole& h : f->holes) {
      svg += "<circle cx=\"" + num(px(h.x)) + "\" cy=\"" + num(py(h.y)) + "\" r=\"" +
             num(h.diameter / 2 * es) + "\"/>\n";
    }
    svg += "</g>\n<g stroke=\"#707070\" stroke-width=\"0.5\">\n";
    for (const FlangeHole& h : f->holes) {
      // Each cross reaches 3 px past the rim of its hole, whatever the hole's size.
      const double m = h.diameter / 2 * es + 3;
      svg += line_element(px(h.x) - m, py(h.y), px(h.x) + m, py(h.y));
      svg += line_element(px(h.x), py(h.y) - m, px(h.x), py(h.y) + m);
    }
    svg += "</g>\n";
  }
  // A round flange is measured between the ends of its horizontal diameter, so the offset has to
  // cover the radius before the usual 22 px. A rectangular one is measured from its edges, where
  // 22 px is enough.
  if (f != nullptr && f->round) {
    svg += dimension(px(-fw / 2), ey, px(fw / 2), ey, 0, -1, fh / 2 * es + 22,
                     "\xC3\x98" + u.exact(fw));
  } else {
    svg += dimension(px(-fw / 2), py(fh / 2), px(fw / 2), py(fh / 2), 0, -1, 22,
                     f != nullptr ? u.exact(fw) : u(fw));
    svg += dimension(px(fw / 2), py(-fh / 2), px(fw / 2), py(fh / 2), 1, 0, 22,
                     f != nullptr ? u.exact(fh) : u(fh));
  }
  svg += text_element(ex, py(-fh / 2) + 26,
                      "guide opening a \xC3\x97 b = " + u(10 * g.a) + " \xC3\x97 " + u(10 * g.b),
                      12, "middle", "");
  return svg;
}

// The notes beside the face: holes, flange, guide, aperture, wall,
// tolerances and units.
std::string notes_block(const HornGeometry& g, const ShellOptions& o, const HornShell& shell,
                        const WorkshopDrawingOptions& drawing, const Units& u) {
  std::string svg;
  const Ring& end = shell.outer.front();
  const Flange* f = shell.flange;
  // (indent, line)
  std::vector<std::pair<int, std::string>> notes;
  if (f != nullptr) {
    notes.push_back({0, "Holes, from the guide's centre, x along a:"});
    for (const std::string& line : hole_lines(*f, u)) notes.push_back({1, line});
    notes.push_back({0, "Flange " + std::string(f->name) + ", " + u.exact(f->thickness) +
                            " thick. Its dimensions are"});
    notes.push_back({1, "nominal: check them against the mating"});
    notes.push_back({1, "flange's drawing."});
  } else if (o.flange) {
    notes.push_back({0, "Plain flange plate, " + u(o.flange_thickness) + " thick, no holes."});
  }
  const Ring& last = shell.outer.back();
  notes.push_back({0, "Guide: inner " + u(10 * g.a) + " \xC3\x97 " + u(10 * g.b) + ", outer " +
                          u(2 * end.hx) + " \xC3\x97 " + u(2 * end.hy)});
  notes.push_back({0, "Aperture: inner " + u(2 * shell.inner.back().hx) + " \xC3\x97 " +
                          u(2 * shell.inner.back().hy) + ","});
  notes.push_back({1, "outer " + u(2 * last.hx) + " \xC3\x97 " + u(2 * last.hy)});
  notes.push_back({0, "Wall " + u(o.wall) + " thick, normal to every wall."});
  if (!drawing.tolerance.empty()) notes.push_back({0, "General tolerances: " + drawing.tolerance});
  notes.push_back({0, std::string("All dimensions in ") + u.name() + "."});
  // Fifteen lines of 15 px end at 612, just above the title block's edge at 620. A table flange
  // with a tolerance takes ten lines plus one for each kind of hole, so count again when adding a
  // note.
  double ny = 402;
  for (const auto& [indent, line] : notes) {
    svg += text_element(742 + 16 * indent, ny, line, 12, "start", "");
    ny += 15;
  }
  return svg;
}

// The scale bar of the sections, `scale` px a mm.
std::string sections_scale_bar(double scale, bool mm, const Units& u) {
  std::string svg;
  // Asks for a length in mm near what 180 px cover. The bar is drawn from mm in either unit and
  // only its caption is divided by 10, so 20 mm reads as 2 cm.
  const double bar = scale_bar_length(180 / scale);
  const double bx = 40;
  const double by = 755;
  svg += scale_bar(bx, by, bar, scale, num(mm ? bar : bar / 10) + " " + u.name());
  svg += text_element(bx + bar * scale + 50, by + 7,
                      std::string("sections to this scale; all dimensions in ") + u.name(), 12,
                      "start", "");
  return svg;
}

// The title block in the sheet's lower right corner, its first line bold.
std::string title_block(const std::vector<std::string>& lines) {
  std::string svg;
  const double tx = 700;
  const double ty = 620;
  // The right and bottom edges fall on the sheet's frame, 10 px in from the page.
  svg += "<rect x=\"" + num(tx) + "\" y=\"" + num(ty) + "\" width=\"" + num(kSheetWidth - 10 - tx) +
         "\" height=\"" + num(kSheetHeight - 10 - ty) +
         "\" fill=\"none\" stroke=\"black\" stroke-width=\"1.5\"/>\n";
  // Baselines start at 644, then 666 and every 17 px, so eight lines fit above the frame. With no
  // lines the box is drawn empty.
  double line_y = ty + 24;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    svg += text_element(tx + 12, line_y, lines[i], i == 0 ? 15 : 12, "start", i == 0 ? "bold" : "");
    line_y += i == 0 ? 22 : 17;
  }
  return svg;
}

}  // namespace

// Returns the complete document. The horn's length and its half sides must be above zero, since
// the scale divides by them.
std::string workshop_drawing_svg(const HornGeometry& g, const ShellOptions& o,
                                 const HornShell& shell, const WorkshopDrawingOptions& drawing) {
  const Units u{drawing.mm};
  const double top = shell.inner.back().z;
  double most_h = 0;
  double most_e = 0;
  for (bool h : {true, false}) {
    // Measures the same profiles that section_view draws, so a flange wider than the aperture
    // limits the scale too.
    for (const auto& [z, half] : section_profile(shell, o, h).outer) {
      (h ? most_h : most_e) = std::max(h ? most_h : most_e, half);
    }
  }
  // One scale serves both sections, which lets a single scale bar hold for both. A horn 200 mm
  // long with half sides of 60 and 45 mm gives min(2.5, 1.75, 2.33) = 1.75 px per mm.
  const double scale = std::min({500 / top, 105 / most_h, 105 / most_e});

  std::string svg = svg_start(kSheetWidth, kSheetHeight);
  svg += "<rect x=\"10\" y=\"10\" width=\"" + num(kSheetWidth - 20) + "\" height=\"" +
         num(kSheetHeight - 20) + "\" fill=\"none\" stroke=\"black\" stroke-width=\"1.5\"/>\n";
  // With at most 105 px each side of its axis, the H section's overall length sits no lower than y
  // = 345 and the E section's title no higher than 396, so the views stay apart. Moving an axis or
  // raising the 105 or 500 px limits means checking these gaps and the face and notes to the
  // right.
  svg += section_view(g, o, shell, {'H', 110, 190, scale}, u);
  svg += section_view(g, o, shell, {'E', 110, 535, scale}, u);

  svg += flange_face(g, o, shell, u);
  svg += notes_block(g, o, shell, drawing, u);
  svg += sections_scale_bar(scale, drawing.mm, u);
  svg += title_block(drawing.title_block);
  svg += "</svg>\n";
  return svg;
}

}  // namespace zolv
