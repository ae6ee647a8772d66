/*
 * Writes an OpenSCAD script as text: the caller's comment lines, then one assignment per
 * dimension, then a fixed body that derives slopes, turning points and rings from those variables.
 * Apart from two segment counts the body is the same for every horn, so a variable renamed in the
 * assignments must be renamed in the body too. Centimetres become millimetres while the
 * assignments are written, and the script stays in mm from there on. The body joins the flange to
 * the outer solid before it subtracts the cavity, so the cavity also opens the flange.
 */
#include "geometry/scad_file.h"

#include "base/text.h"

namespace zolv {
namespace {

// For the horn's geometry, which is held in cm: a guide 2.286 cm wide is written as 22.86.
std::string mm(double cm) { return decimals_text(10.0 * cm, 4); }

// For shell options and flange data, which are in mm already; passing them through mm() would make
// them ten times too large.
std::string plain(double v) { return decimals_text(v, 4); }

// Everything below the variables: the rings of the shell computed from them,
// as horn_shell.cc computes them, and a solid per pair of rings.
constexpr const char* kBody = R"(
// Derived: slopes of the flare walls and where the outer walls turn.
top = guide_length + flare_length;
slope_h = (aperture_width - guide_width) / (2 * flare_length);
slope_e = (aperture_height - guide_height) / (2 * flare_length);
function outer_half(w, s, z) =
    max(w / 2 + wall, w / 2 + (z - guide_length) * s + wall * sqrt(1 + s * s));
function corner(s) = s > 0 ? guide_length - wall * (sqrt(1 + s * s) - 1) / s : guide_length;
start = len(standard_flange) > 0 ? standard_flange[3] : flange ? flange_thickness : 0;
c1 = min(corner(slope_h), corner(slope_e));
c2 = max(corner(slope_h), corner(slope_e));
assert(c1 > start, "the guide section is too short for the flange and the walls");

flange_half_w = guide_width / 2 + wall + flange_margin;
flange_half_h = guide_height / 2 + wall + flange_margin;
outer = concat(
    flange && len(standard_flange) == 0
        ? [[0, flange_half_w, flange_half_h], [start, flange_half_w, flange_half_h]] : [],
    [for (z = [start, c1, c2, top])
        [z, outer_half(guide_width, slope_h, z), outer_half(guide_height, slope_e, z)]]);
// The cavity runs 1 mm past both ends so that the cut leaves no skin.
inner = [[-1, guide_width / 2, guide_height / 2],
         [guide_length, guide_width / 2, guide_height / 2],
         [top + 1, aperture_width / 2 + slope_h, aperture_height / 2 + slope_e]];

// A solid between two rectangular rings [z, half width, half height].
module segment(r0, r1) {
  polyhedron(
      points = [[r0[1], -r0[2], r0[0]], [r0[1], r0[2], r0[0]],
                [-r0[1], r0[2], r0[0]], [-r0[1], -r0[2], r0[0]],
                [r1[1], -r1[2], r1[0]], [r1[1], r1[2], r1[0]],
                [-r1[1], r1[2], r1[0]], [-r1[1], -r1[2], r1[0]]],
      faces = [[0, 1, 2, 3], [7, 6, 5, 4],
               [0, 4, 5, 1], [1, 5, 6, 2], [2, 6, 7, 3], [3, 7, 4, 0]]);
}

module loft(rings) {
  union() {
    for (i = [0 : len(rings) - 2])
      if (rings[i + 1][0] > rings[i][0]) segment(rings[i], rings[i + 1]);
  }
}

// The standard flange: its outline, round or rectangular, with its holes.
module standard_plate(f) {
  difference() {
    if (f[0]) cylinder(h = f[3], d = f[1], $fn = %OUTLINE%);
    else translate([-f[1] / 2, -f[2] / 2, 0]) cube([f[1], f[2], f[3]]);
    for (h = f[4])
      translate([h[0], h[1], -1]) cylinder(h = f[3] + 2, d = h[2], $fn = %HOLE%);
  }
}

difference() {
  union() {
    loft(outer);
    if (len(standard_flange) > 0) standard_plate(standard_flange);
  }
  loft(inner);
}
)";

}  // namespace

// Does no checking of its own. Dimensions that do not fit show up when the script runs: a 3 mm
// guide with a 4 mm flange gives c1 at most 3 against start = 4, and the body's assert stops it.
std::string scad_file(const HornGeometry& g, const ShellOptions& o, std::string_view comment) {
  std::string s;
  std::string_view rest = comment;
  while (!rest.empty()) {
    const std::size_t nl = rest.find('\n');
    s += "// " + std::string(rest.substr(0, nl)) + "\n";
    // Needed for a last line without '\n': npos + 1 wraps to 0, so nothing would be removed and
    // the loop would not end.
    if (nl == std::string_view::npos) break;
    rest.remove_prefix(nl + 1);
  }
  s += "// All lengths in mm; the axis is z, from the guide's end (z = 0) to the aperture.\n\n";
  s += "guide_width = " + mm(g.a) + ";      // a, H plane\n";
  s += "guide_height = " + mm(g.b) + ";     // b, E plane\n";
  s += "aperture_width = " + mm(g.aperture_h) + ";   // A, H plane\n";
  s += "aperture_height = " + mm(g.aperture_e) + ";  // B, E plane\n";
  s += "flare_length = " + mm(g.flare_length) + ";     // axial, guide mouth to aperture\n";
  s += "guide_length = " + mm(g.guide_length) + ";     // straight guide section\n";
  s += "wall = " + plain(o.wall) + ";\n";
  s += std::string("flange = ") + (o.flange ? "true" : "false") + ";\n";
  s += "flange_margin = " + plain(o.flange_margin) + ";     // beyond the guide's outer walls\n";
  s += "flange_thickness = " + plain(o.flange_thickness) + ";\n";
  // A non-empty standard_flange overrides `flange` in the body: its thickness becomes `start`, and
  // the plain plate ring is left out.
  if (o.standard != nullptr) {
    const Flange& f = *o.standard;
    s += "// " + std::string(f.name) +
         ", nominal: [round, width, height, thickness, holes [x, y, d]]\n";
    // The body reads this list by position, f[0] to f[4], so the order is fixed; for a round
    // flange the width serves as the diameter.
    s += std::string("standard_flange = [") + (f.round ? "true" : "false") + ", " + plain(f.width) +
         ", " + plain(f.height) + ", " + plain(f.thickness) + ", [";
    for (std::size_t i = 0; i < f.holes.size(); ++i) {
      s += std::string(i ? ", " : "") + "[" + plain(f.holes[i].x) + ", " + plain(f.holes[i].y) +
           ", " + plain(f.holes[i].diameter) + "]";
    }
    s += "]];\n";
  } else {
    // The body tests len(standard_flange), so the variable must exist even without a standard
    // flange.
    s += "standard_flange = [];\n";
  }
  std::string body = kBody;
  for (const auto& [key, n] :
       {std::pair{"%OUTLINE%", kOutlineSegments}, {"%HOLE%", kHoleSegments}}) {
    // Replaces the first match only, so each key must stand exactly once in kBody; a missing key
    // makes replace throw std::out_of_range.
    body.replace(body.find(key), std::string_view(key).size(), std::to_string(n));
  }
  s += body;
  return s;
}

}  // namespace zolv
