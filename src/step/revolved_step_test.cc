/*
 * Checks the STEP writer of a horn of revolution end to end: a fixture horn becomes a shell, its
 * section goes to a temporary file, and the shape read back is compared with figures taken from
 * that same shell. The volume is held against two of them, the section's own and the sum over the
 * STL's triangles. The file is deleted once the shape is in memory, and the later checks work on
 * the shape alone.
 */
#include "step/revolved_step.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <STEPControl_Reader.hxx>
#include <ShapeAnalysis_FreeBounds.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shape.hxx>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>

#include "circular_horns.h"
#include "geometry/revolved_files.h"

namespace zolv {
namespace {

struct RevolvedCase {
  // Becomes part of the test's name, where GoogleTest takes only letters, digits and underscores.
  const char* name;
  HornFamily family;
  bool plate;
};

class RevolvedStepTest : public testing::TestWithParam<RevolvedCase> {
 protected:
  void SetUp() override {
    // The messenger belongs to the whole process; without its stream printers OpenCASCADE's
    // transfer messages stay out of the test's output.
    Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream));
  }
};

// Each family, written and read back: one valid closed solid whose volume is
// the section's turned a full turn, which is the STL's less what its flat
// wedges cut off, in the box of the outside; solid in a slot's tooth, open
// in the slot.
TEST_P(RevolvedStepTest, ReadsBackAsOneValidSolidOfTheStlsVolume) {
  const RevolvedCase& c = GetParam();
  RevolvedOptions o;
  o.guide_length_cm = 3;
  o.plate = c.plate;
  const CircularHorn horn = fixture_horn(c.family);
  RevolvedShell shell;
  ASSERT_TRUE(make_revolved_shell(horn, o, &shell).ok());
  char dir[] = "/tmp/zolv_revolved_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/horn.step";
  const Status written = write_revolved_step_file(section_polygon(shell), "test horn", path);
  ASSERT_TRUE(written.ok()) << written.message();
  STEPControl_Reader reader;
  ASSERT_EQ(reader.ReadFile(path.c_str()), IFSelect_RetDone);
  reader.TransferRoots();
  const TopoDS_Shape shape = reader.OneShape();
  std::remove(path.c_str());
  rmdir(dir);
  ASSERT_FALSE(shape.IsNull());
  int solids = 0;
  for (TopExp_Explorer e(shape, TopAbs_SOLID); e.More(); e.Next()) ++solids;
  EXPECT_EQ(solids, 1);
  EXPECT_TRUE(BRepCheck_Analyzer(shape).IsValid());
  // An edge that borders one face only turns up in a free wire, closed or open, so a closed solid
  // has neither kind.
  ShapeAnalysis_FreeBounds free_bounds(shape);
  int open_edges = 0;
  for (TopExp_Explorer e(free_bounds.GetOpenWires(), TopAbs_EDGE); e.More(); e.Next()) ++open_edges;
  for (TopExp_Explorer e(free_bounds.GetClosedWires(), TopAbs_EDGE); e.More(); e.Next()) {
    ++open_edges;
  }
  EXPECT_EQ(open_edges, 0);

  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  const double pappus = revolved_volume(section_polygon(shell));
  EXPECT_NEAR(props.Mass(), pappus, 1e-6 * pappus);
  const std::string stl = revolved_stl_file(shell, "test horn");
  std::uint32_t n = 0;
  std::memcpy(&n, stl.data() + 80, 4);
  double stl_volume = 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    float f[9];
    // A binary STL has an 80-byte header, a 4-byte count and records of 50 bytes, each with a
    // 12-byte normal before its nine floats. The first corners start at byte 96 and the next at
    // 146, which is not aligned for a float, hence memcpy.
    std::memcpy(f, stl.data() + 84 + 50 * static_cast<std::size_t>(i) + 12, 36);
    const auto d = [&](int k) { return static_cast<double>(f[k]); };
    // The signed volume of the tetrahedron from the origin to this triangle; over a closed surface
    // the parts outside cancel.
    stl_volume += (d(0) * (d(4) * d(8) - d(5) * d(7)) - d(1) * (d(3) * d(8) - d(5) * d(6)) +
                   d(2) * (d(3) * d(7) - d(4) * d(6))) /
                  6;
  }
  // A regular polygon of N corners covers sin(w)/w of its circle, w = 2 pi / N; 128 segments would
  // give 0.9996. The loose check below leaves this factor out and so needs at least 82 segments.
  const double wedge = 2 * std::numbers::pi / kRevolvedSegments;
  EXPECT_NEAR(props.Mass() * std::sin(wedge) / wedge, stl_volume, 1e-6 * stl_volume);
  EXPECT_NEAR(props.Mass(), stl_volume, 1e-3 * stl_volume);

  double widest = 0;
  for (const SectionPoint& p : shell.outer) widest = std::max(widest, p.r);
  Bnd_Box box;
  // Neither the triangulation nor the shape's tolerances widen this box, so 1e-4 mm can be asked
  // of it.
  BRepBndLib::AddOptimal(shape, box, Standard_False, Standard_False);
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  EXPECT_NEAR(x0, -widest, 1e-4);
  EXPECT_NEAR(y1, widest, 1e-4);
  EXPECT_NEAR(z0, 0, 1e-4);
  EXPECT_NEAR(z1, shell.outer.back().z, 1e-4);

  if (!horn.slots.empty()) {
    BRepClass3d_SolidClassifier inside(shape);
    const WallSlot& slot = horn.slots[10];
    // 30 is the guide's 3 cm in mm, and the slot's own z counts from the guide's end.
    const double z = 30 + 10 * slot.z_cm;
    const double r = shell.inner.front().r;  // below any slot bottom here
    double wall_r = 0;
    // Takes the first inner point at the slot's z; if none is found wall_r stays 0 and the
    // assertion below fails.
    for (std::size_t i = 0; i + 1 < shell.inner.size() && wall_r == 0; ++i) {
      if (std::fabs(shell.inner[i].z - z) < 1e-9) wall_r = shell.inner[i].r;
    }
    ASSERT_GT(wall_r, r);
    // Half the depth in mm: 0.8 cm would put the point 4 mm beyond the wall. Half a width past the
    // slot's start is then in the gap, and 0.5 mm before it in metal.
    const double mid_r = wall_r + 5 * slot.depth_cm;
    for (const auto& [at_z, state] :
         {std::pair{z + 5 * slot.width_cm, TopAbs_OUT}, std::pair{z - 0.5, TopAbs_IN}}) {
      inside.Perform(gp_Pnt(0, mid_r, at_z), 1e-7);
      EXPECT_EQ(inside.State(), state) << at_z;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Families, RevolvedStepTest,
    testing::Values(RevolvedCase{"conical", HornFamily::kConical, false},
                    RevolvedCase{"dual_mode_plate", HornFamily::kDualMode, true},
                    RevolvedCase{"corrugated_plate", HornFamily::kCorrugated, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zolv
