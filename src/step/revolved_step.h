// The solid of a horn of revolution as STEP: its section (revolved_shell.h)
// turned a full turn about z by OpenCASCADE, so that its walls are true
// cylinders, cones and planes, not the STL's wedges; lengths in mm.
#ifndef ZOLV_STEP_REVOLVED_STEP_H_
#define ZOLV_STEP_REVOLVED_STEP_H_

#include <string>
#include <vector>

#include "base/status.h"
#include "geometry/revolved_shell.h"

class TopoDS_Shape;

namespace zolv {

// `section` as section_polygon gives it.
Status revolved_solid(const std::vector<SectionPoint>& section, TopoDS_Shape* solid);

Status write_revolved_step_file(const std::vector<SectionPoint>& section,
                                const std::string& description, const std::string& path);

}  // namespace zolv

#endif  // ZOLV_STEP_REVOLVED_STEP_H_
