// Triangles that fill a plane polygon with holes (a flange's face): the holes
// are joined to the outline by bridges, and ears are cut off the one polygon
// that makes. Only the given corners are used, so the triangles meet the
// walls built on the same corners edge to edge.
#ifndef ZOLV_GEOMETRY_POLYGON_FILL_H_
#define ZOLV_GEOMETRY_POLYGON_FILL_H_

#include <array>
#include <vector>

#include "base/status.h"

namespace zolv {

struct Point2 {
  double x = 0;
  double y = 0;
};

// `outline` counter-clockwise; `holes` disjoint, inside it, each convex with
// one corner to the right of all its others, in either turning order.
// `triangles` index the corners numbered outline first, then each hole in
// turn, and turn counter-clockwise. Fails on a shape outside that contract.
Status fill_polygon(const std::vector<Point2>& outline,
                    const std::vector<std::vector<Point2>>& holes,
                    std::vector<std::array<int, 3>>* triangles);

}  // namespace zolv

#endif  // ZOLV_GEOMETRY_POLYGON_FILL_H_
