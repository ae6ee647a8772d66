// Small pieces of SVG text shared by the plot and the drawing: numbers with
// at most two decimals, escaped text, and the elements they use most.
#ifndef ZOLV_PICTURE_SVG_TEXT_H_
#define ZOLV_PICTURE_SVG_TEXT_H_

#include <string>
#include <string_view>

namespace zolv {

// v with at most two decimals and no trailing zeros ("12.5", "-3", "0").
std::string num(double v);

// `text` with &, <, >, " and ' as character references, without what XML
// cannot hold: control characters other than tab and line ends, and bytes
// that are not well-formed UTF-8.
std::string escape_xml(std::string_view text);

// The XML declaration and the opening <svg> of a width x height px picture
// in the pictures' font, with a white background.
std::string svg_start(double width, double height);

// <text> at (x, y); `anchor` start/middle/end, `weight` empty or e.g. "bold".
std::string text_element(double x, double y, std::string_view text, double size,
                         std::string_view anchor, std::string_view weight);

// <line> from (x1, y1) to (x2, y2) with the stroke of its group.
std::string line_element(double x1, double y1, double x2, double y2);

}  // namespace zolv

#endif  // ZOLV_PICTURE_SVG_TEXT_H_
