/*
 * Turns a horn's r-z outline a full turn about the z axis into an OpenCASCADE solid and writes it
 * as a STEP file. Building comes first, and its error ends the call before any writing.
 */
#include "step/revolved_step.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shape.hxx>
#include <numbers>

#include "step/step_file.h"

namespace zolv {

Status revolved_solid(const std::vector<SectionPoint>& section, TopoDS_Shape* solid) {
  // Fewer than three points enclose no area.
  if (section.size() < 3) return Status::Error("the horn has no section to turn");
  try {
    // The section in the x-z plane, r along x.
    BRepBuilderAPI_MakePolygon outline;
    for (const SectionPoint& p : section) outline.Add(gp_Pnt(p.r, 0, p.z));
    // Joins the last point to the first, so the section need not repeat it.
    outline.Close();
    // Standard_True accepts a planar outline only.
    const BRepBuilderAPI_MakeFace face(outline.Wire(), Standard_True);
    if (!face.IsDone()) return Status::Error("OpenCASCADE could not make the horn's section");
    BRepPrimAPI_MakeRevol turn(face.Face(), gp_Ax1(gp::Origin(), gp::DZ()), 2 * std::numbers::pi);
    turn.Build();
    return only_solid(turn.Shape(), solid);
  } catch (const Standard_Failure& e) {
    // OpenCASCADE reports failures by throwing; callers get a Status instead.
    return Status::Error(std::string("OpenCASCADE could not build the horn: ") +
                         e.GetMessageString());
  }
  return Status();
}

Status write_revolved_step_file(const std::vector<SectionPoint>& section,
                                const std::string& description, const std::string& path) {
  TopoDS_Shape solid;
  ZOLV_RETURN_IF_ERROR(revolved_solid(section, &solid));
  return write_step_solid(solid, description, path);
}

}  // namespace zolv
