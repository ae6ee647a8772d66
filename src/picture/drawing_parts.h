// The parts the dimensioned drawings share: paths, arrowheads, dimensions
// with extension lines, a flare angle's arc and where its label goes.
#ifndef ZOLV_PICTURE_DRAWING_PARTS_H_
#define ZOLV_PICTURE_DRAWING_PARTS_H_

#include <string>
#include <string_view>

namespace zolv {

std::string path_element(const std::string& d, std::string_view style);

// "11.10°": a flare angle as the drawings label it.
std::string angle_degrees(double v);

// "x y" of a point.
std::string pt(double x, double y);

// A filled arrowhead with its tip at (x, y), pointing along (dx, dy).
std::string arrowhead(double x, double y, double dx, double dy);

// A dimension between points p and q, drawn `offset` px away along the unit
// normal (nx, ny), with extension lines and the label at its middle (read
// upwards when the dimension is vertical).
std::string dimension(double px, double py, double qx, double qy, double nx, double ny,
                      double offset, const std::string& label);

// A scale bar's round length: 1, 2 or 5 times a power of ten, at most `most`.
double scale_bar_length(double most);

// A scale bar at (x, y): `bar` drawing units of `scale` px each, in five
// alternating blocks, "0" at its start and `label` at its end.
std::string scale_bar(double x, double y, double bar, double scale, const std::string& label);

// A flare angle's mark: the horizontal from the wedge's corner (cx, cy),
// dashed, and the arc of radius r up to the wall rising at `alpha` degrees.
std::string flare_arc(double cx, double cy, double r, double alpha);

struct LabelPlace {
  double x = 0;  // start of the baseline
  double y = 0;
};

// Where the label of a flare angle goes, `width` px wide and 13 px high: the
// wedge opens at (cx, cy) (SVG y down) between the horizontal to the right
// and the wall rising at `alpha` degrees, with an arc of radius r; the label
// stays between x `left` and `right` (the guide's end and the aperture).
// Beside the arc inside the wedge, or (a narrow wedge) above the wall's end
// at the arc, as long as that clears the wall; else just under the
// horizontal, when `room` px are free below it; else left of the bend above
// the guide's wall; else above the wall, lifted clear of it.
LabelPlace angle_label_place(double cx, double cy, double r, double alpha, double width,
                             double room, double left, double right);

}  // namespace zolv

#endif  // ZOLV_PICTURE_DRAWING_PARTS_H_
