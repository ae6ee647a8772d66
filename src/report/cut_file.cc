#include "report/cut_file.h"

#include <cmath>
#include <cstdio>

#include "base/to_float.h"

namespace zolv {
namespace {

std::string e_format(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7E", v);
  return buf;
}

}  // namespace

Cut principal_cut(const PlanePattern& plane, float step) {
  Cut c;
  c.label = plane.plane == Plane::kH ? "H plane" : "E plane";
  c.phi = plane.plane == Plane::kH ? 0.0f : 90.0f;
  c.start = plane.points.empty() ? 0.0f : plane.points.front().degrees;
  c.step = step;
  for (const PatternPoint& p : plane.points) {
    c.amplitude.push_back(p.level ? to_float(std::pow(10.0, *p.level / 20.0)) : 0.0f);
  }
  return c;
}

std::string cut_file(std::string_view title, std::span<const Cut> cuts) {
  std::string out;
  for (const Cut& c : cuts) {
    out += std::string(title) + ", " + c.label +
           " cut; phase taken as zero: the tables give amplitudes only\n";
    out += e_format(c.start) + " " + e_format(c.step) + " " + std::to_string(c.amplitude.size()) +
           " " + e_format(c.phi) + " 3 1 2\n";
    for (float a : c.amplitude) {
      out += e_format(a) + " " + e_format(0) + " " + e_format(0) + " " + e_format(0) + "\n";
    }
  }
  return out;
}

}  // namespace zolv
