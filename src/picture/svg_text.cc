/*
 * Turns numbers, labels and coordinates into SVG text, returned as strings for the caller to join.
 * Coordinates and sizes go through num() and label text through escape_xml(), which asks
 * xml_character() about one character at a time. A picture begins with svg_start(), and its caller
 * has to write the closing svg tag after the last element.
 */
#include "picture/svg_text.h"

#include <cmath>
#include <cstdio>

namespace zolv {

std::string num(double v) {
  double r = std::round(v * 100) / 100;
  if (r == 0) r = 0;  // no "-0"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", r);
  // The point stops the stripping of zeros: 100 becomes "100.00", then "100." and at last "100",
  // with its own zeros kept.
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

namespace {

// Bytes of the well-formed UTF-8 character at the start of `s` that XML
// allows (no surrogate, no U+FFFE or U+FFFF), or 0.
std::size_t xml_character(std::string_view s) {
  const auto byte = [&s](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  // `s` must not be empty, as its first byte is read without a check.
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  const std::size_t n = lead >= 0xC2 && lead <= 0xDF   ? 2
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                       : 0;
  if (n == 0 || s.size() < n) return 0;
  char32_t code = lead & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(k) & 0x3F);
  }
  // Only the shortest form of a character counts: E0 80 AF decodes to 0x2F, which is under the
  // 0x800 where three bytes begin.
  const char32_t least = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
  const bool allowed = code >= least && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF) &&
                       code != 0xFFFE && code != 0xFFFF;
  return allowed ? n : 0;
}

}  // namespace

std::string escape_xml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const char c = text[0];
    const std::size_t n = xml_character(text);
    if (n == 0) {
      // Only one byte goes, so that whatever follows a broken character is still looked at: after
      // a cut-off E2 82, both bytes are dropped in turn and a following < is escaped as usual.
      text.remove_prefix(1);  // a byte of no character
      continue;
    }
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        // XML has no place for the control characters but tab and line ends.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') {
          out.append(text.substr(0, n));
        }
    }
    text.remove_prefix(n);
  }
  return out;
}

// `anchor` and `weight` go into the attributes as they stand, so they must be plain words; only
// `text` is escaped.
std::string text_element(double x, double y, std::string_view text, double size,
                         std::string_view anchor, std::string_view weight) {
  std::string s = "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" font-size=\"" + num(size) +
                  "\" text-anchor=\"" + std::string(anchor) + "\"";
  if (!weight.empty()) s += " font-weight=\"" + std::string(weight) + "\"";
  return s + ">" + escape_xml(text) + "</text>\n";
}

std::string line_element(double x1, double y1, double x2, double y2) {
  return "<line x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) + "\" y2=\"" +
         num(y2) + "\"/>\n";
}

std::string svg_start(double width, double height) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         num(width) + "\" height=\"" + num(height) + "\" viewBox=\"0 0 " + num(width) + " " +
         num(height) +
         "\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n"
         "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
}

}  // namespace zolv
