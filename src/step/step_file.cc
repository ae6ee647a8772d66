/*
 * Builds one OpenCASCADE solid from a HornShell and writes solids as STEP. The outer walls are
 * lofted, the flange is fused to them and the cavity is cut last, so that it opens the flange
 * plate too; the result must hold exactly one solid before it goes to the writer. OpenCASCADE
 * reports trouble by throwing Standard_Failure, which the building and the writing each turn into
 * a Status.
 */
#include "step/step_file.h"

#include <APIHeaderSection_MakeHeader.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <Interface_Static.hxx>
#include <STEPControl_Writer.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <Standard_Failure.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Solid.hxx>
#include <cstdio>
#include <vector>

namespace zolv {
namespace {

// Every ring starts at the same corner and turns the same way, so that the loft joins like corners
// and the walls do not twist.
TopoDS_Wire ring_wire(const Ring& r) {
  BRepBuilderAPI_MakePolygon p;
  p.Add(gp_Pnt(r.hx, -r.hy, r.z));
  p.Add(gp_Pnt(r.hx, r.hy, r.z));
  p.Add(gp_Pnt(-r.hx, r.hy, r.z));
  p.Add(gp_Pnt(-r.hx, -r.hy, r.z));
  p.Close();
  return p.Wire();
}

// A solid of plane walls through rings of rising z.
TopoDS_Shape loft(const std::vector<Ring>& rings) {
  // The first flag asks for a solid, not a shell; the second for ruled walls, straight from ring
  // to ring, where a smooth surface would bulge.
  BRepOffsetAPI_ThruSections t(Standard_True, Standard_True);
  for (const Ring& r : rings) t.AddWire(ring_wire(r));
  t.Build();
  return t.Shape();
}

TopoDS_Shape fuse(const TopoDS_Shape& a, const TopoDS_Shape& b) {
  // The first run has nothing to join yet.
  if (a.IsNull()) return b;
  BRepAlgoAPI_Fuse f(a, b);
  return f.Shape();
}

TopoDS_Shape cut(const TopoDS_Shape& a, const TopoDS_Shape& b) {
  BRepAlgoAPI_Cut c(a, b);
  return c.Shape();
}

TopoDS_Shape build(const HornShell& shell) {
  // The outer rings in runs of rising z; two rings at one z are the plain
  // flange's face, between its plate and the walls.
  TopoDS_Shape body;
  std::vector<Ring> run;
  for (const Ring& r : shell.outer) {
    // Rings at z 0, 5, 5 and 80 give the runs 0 to 5 and 5 to 80, fused at z 5. The comparison is
    // exact, so both rings of a step must carry the very same z.
    if (!run.empty() && r.z == run.back().z) {
      // A run of a single ring has no height to loft and is dropped.
      if (run.size() > 1) body = fuse(body, loft(run));
      run.clear();
    }
    run.push_back(r);
  }
  if (run.size() > 1) body = fuse(body, loft(run));

  if (shell.flange != nullptr) {
    const Flange& f = *shell.flange;
    // A round flange has its diameter in width and leaves height unread; either plate stands on z
    // 0.
    TopoDS_Shape plate = f.round ? BRepPrimAPI_MakeCylinder(f.width / 2, f.thickness).Shape()
                                 : BRepPrimAPI_MakeBox(gp_Pnt(-f.width / 2, -f.height / 2, 0),
                                                       f.width, f.height, f.thickness)
                                       .Shape();
    for (const FlangeHole& h : f.holes) {
      // The drill sticks out 1 mm on both sides of the plate, so that no end face of it coincides
      // with the plate's.
      plate = cut(plate, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(h.x, h.y, -1), gp::DZ()),
                                                  h.diameter / 2, f.thickness + 2)
                             .Shape());
    }
    body = fuse(body, plate);
  }

  // The cavity runs 1 mm past both ends so that the cut leaves no skin.
  std::vector<Ring> cavity = shell.inner;
  const Ring& last = cavity[cavity.size() - 1];
  const Ring& before = cavity[cavity.size() - 2];
  const double dz = last.z - before.z;
  // Carries the last wall on at its own slope: half-widths 40 at z 70 and 45 at z 80 give 45.5 at
  // z 81, and the opening at z 80 stays 45. `last` refers into `cavity`, so this is worked out
  // before back() is overwritten. The last two inner rings must differ in z.
  const Ring end{last.z + 1, last.hx + (last.hx - before.hx) / dz,
                 last.hy + (last.hy - before.hy) / dz};
  cavity.front().z -= 1;
  cavity.back() = end;
  body = cut(body, loft(cavity));

  // Merges neighbouring faces and edges that share one surface or line, the seams left by the
  // fuses and the cut.
  ShapeUpgrade_UnifySameDomain unify(body, Standard_True, Standard_True, Standard_False);
  unify.Build();
  return unify.Shape();
}

}  // namespace

// On an error `solid` may still hold the last one found, so use it only when the Status is ok.
Status only_solid(const TopoDS_Shape& shape, TopoDS_Shape* solid) {
  int solids = 0;
  for (TopExp_Explorer e(shape, TopAbs_SOLID); e.More(); e.Next()) {
    *solid = e.Current();
    ++solids;
  }
  if (solids != 1) {
    return Status::Error("OpenCASCADE made " + std::to_string(solids) +
                         " solids of the horn, not one");
  }
  return Status();
}

Status step_solid(const HornShell& shell, TopoDS_Shape* solid) {
  // build reads the last two inner rings without a check of its own, and a loft needs two rings.
  if (shell.inner.size() < 2 || shell.outer.size() < 2) {
    return Status::Error("the horn has no shell to write as STEP");
  }
  try {
    return only_solid(build(shell), solid);
  } catch (const Standard_Failure& e) {
    return Status::Error(std::string("OpenCASCADE could not build the horn: ") +
                         e.GetMessageString());
  }
  return Status();
}

Status write_step_file(const HornShell& shell, const std::string& description,
                       const std::string& path) {
  TopoDS_Shape solid;
  // The solid comes first, so a horn that cannot be built leaves `path` untouched.
  ZOLV_RETURN_IF_ERROR(step_solid(shell, &solid));
  return write_step_solid(solid, description, path);
}

Status write_step_solid(const TopoDS_Shape& solid, const std::string& description,
                        const std::string& path) {
  try {
    // The writer's constructor registers the write.step parameters, so it must come before
    // SetCVal, which does nothing for an unknown name. The settings hold for the whole process.
    STEPControl_Writer writer;
    Interface_Static::SetCVal("write.step.schema", "AP214IS");
    Interface_Static::SetCVal("write.step.unit", "MM");
    Interface_Static::SetCVal("write.step.product.name", "zolv horn");
    if (writer.Transfer(solid, STEPControl_ManifoldSolidBrep) != IFSelect_RetDone) {
      return Status::Error("OpenCASCADE could not translate the horn to STEP");
    }
    APIHeaderSection_MakeHeader header(writer.Model());
    // Header lists count from 1. The new strings pass into reference-counted handles, which free
    // them.
    header.SetDescriptionValue(1, new TCollection_HAsciiString(description.c_str()));
    header.SetName(new TCollection_HAsciiString("zolv horn"));
    header.SetAuthorValue(1, new TCollection_HAsciiString("zolv"));
    header.SetOriginatingSystem(new TCollection_HAsciiString("zolv"));
    if (writer.Write(path.c_str()) != IFSelect_RetDone) {
      return Status::Error(path + ": cannot write the STEP file");
    }
  } catch (const Standard_Failure& e) {
    return Status::Error(std::string("OpenCASCADE could not write the horn: ") +
                         e.GetMessageString());
  }
  return Status();
}

}  // namespace zolv
