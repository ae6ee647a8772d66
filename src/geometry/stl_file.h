// A HornShell as a binary STL file: an 80-byte header, the triangle count,
// then per triangle its outward unit normal, three corners counter-clockwise
// seen from outside, and a zero attribute; little-endian floats, mm.
#ifndef ZOLV_GEOMETRY_STL_FILE_H_
#define ZOLV_GEOMETRY_STL_FILE_H_

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/horn_shell.h"

namespace zolv {

// `header` is cut to 80 bytes; it must not start with "solid".
std::string stl_file(const HornShell& shell, std::string_view header);

// One facet, its corners counter-clockwise seen from outside, mm.
struct StlTriangle {
  std::array<double, 3> p0, p1, p2;
};

// The file of any closed surface of `triangles`, `header` as above.
std::string stl_bytes(const std::vector<StlTriangle>& triangles, std::string_view header);

}  // namespace zolv

#endif  // ZOLV_GEOMETRY_STL_FILE_H_
