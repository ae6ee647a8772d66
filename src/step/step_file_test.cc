#include "step/step_file.h"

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
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shape.hxx>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "geometry/stl_file.h"

// Under LeakSanitizer: OpenCASCADE keeps some of its allocations to the end
// of the process, in its own libraries; they are not this program's leaks.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer runtime calls it by this name.
extern "C" const char* __lsan_default_suppressions() { return "leak:libTK\n"; }

namespace zolv {
namespace {

// Volume of a closed binary STL, by the divergence theorem.
double stl_volume(const std::string& stl) {
  std::uint32_t n = 0;
  std::memcpy(&n, stl.data() + 80, 4);
  double v = 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    float f[9];
    std::memcpy(f, stl.data() + 84 + 50 * static_cast<std::size_t>(i) + 12, 36);
    const auto d = [&](int k) { return static_cast<double>(f[k]); };
    v += (d(0) * (d(4) * d(8) - d(5) * d(7)) - d(1) * (d(3) * d(8) - d(5) * d(6)) +
          d(2) * (d(3) * d(7) - d(4) * d(6))) /
         6;
  }
  return v;
}

struct StepCase {
  const char* name;
  HornGeometry g;
  const char* flange;  // table name, "plate" or ""
};

// Its name, where a case is printed (the test list, a failure).
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

// The README's WR90 horn with each kind of flange, and a round flange on
// WR-10.
const StepCase kCases[] = {
    {"bare", {2.286f, 1.016f, 7.8f, 5.5f, 8.4f, 20.5f, 16.25f, 3.98f}, ""},
    {"plate", {2.286f, 1.016f, 7.8f, 5.5f, 8.4f, 20.5f, 16.25f, 3.98f}, "plate"},
    {"ug39", {2.286f, 1.016f, 7.8f, 5.5f, 8.4f, 20.5f, 16.25f, 3.98f}, "UG-39/U"},
    {"cpr90", {2.286f, 1.016f, 7.8f, 5.5f, 8.4f, 20.5f, 16.25f, 3.98f}, "CPR-90F"},
    {"ug387", {0.254f, 0.127f, 1.6f, 1.2f, 2.5f, 15.0f, 12.0f, 0.8f}, "UG-387/U"},
};

TopoDS_Shape read_step(const std::string& path) {
  STEPControl_Reader reader;
  if (reader.ReadFile(path.c_str()) != IFSelect_RetDone) return TopoDS_Shape();
  reader.TransferRoots();
  return reader.OneShape();
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class StepFileTest : public testing::TestWithParam<StepCase> {
 protected:
  void SetUp() override {
    Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream));
  }
};

TEST_P(StepFileTest, ReadsBackAsOneValidSolidOfTheStlsVolumeAndTheDesignsBox) {
  const StepCase& c = GetParam();
  ShellOptions o;
  o.flange = std::string(c.flange) == "plate";
  if (!o.flange && *c.flange) o.standard = find_flange(c.flange);
  HornShell shell;
  ASSERT_TRUE(make_horn_shell(c.g, o, &shell).ok());
  char dir[] = "/tmp/zolv_step_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/horn.step";
  const Status written = write_step_file(shell, "test horn", path);
  ASSERT_TRUE(written.ok()) << written.message();

  const TopoDS_Shape shape = read_step(path);
  ASSERT_FALSE(shape.IsNull());
  std::remove(path.c_str());
  rmdir(dir);
  int solids = 0;
  for (TopExp_Explorer e(shape, TopAbs_SOLID); e.More(); e.Next()) ++solids;
  EXPECT_EQ(solids, 1);
  EXPECT_TRUE(BRepCheck_Analyzer(shape).IsValid());
  // Closed: no edge borders one face only.
  ShapeAnalysis_FreeBounds free_bounds(shape);
  int open_edges = 0;
  for (TopExp_Explorer e(free_bounds.GetOpenWires(), TopAbs_EDGE); e.More(); e.Next()) ++open_edges;
  for (TopExp_Explorer e(free_bounds.GetClosedWires(), TopAbs_EDGE); e.More(); e.Next()) {
    ++open_edges;
  }
  EXPECT_EQ(open_edges, 0);

  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  const double stl = stl_volume(stl_file(shell, "test horn"));
  EXPECT_NEAR(props.Mass(), stl, 1e-3 * stl);

  // The box of the design: the widest ring or the flange, from the guide's
  // end to the aperture.
  double hx = 0, hy = 0;
  for (const Ring& r : shell.outer) hx = std::max(hx, r.hx), hy = std::max(hy, r.hy);
  if (o.standard != nullptr) {
    hx = std::max(hx, o.standard->width / 2);
    hy = std::max(hy, (o.standard->round ? o.standard->width : o.standard->height) / 2);
  }
  Bnd_Box box;
  BRepBndLib::AddOptimal(shape, box, Standard_False, Standard_False);
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  const double tol = 1e-4;
  EXPECT_NEAR(x0, -hx, tol);
  EXPECT_NEAR(x1, hx, tol);
  EXPECT_NEAR(y0, -hy, tol);
  EXPECT_NEAR(y1, hy, tol);
  EXPECT_NEAR(z0, 0, tol);
  EXPECT_NEAR(z1, shell.outer.back().z, tol);
}

INSTANTIATE_TEST_SUITE_P(Flanges, StepFileTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The README's horn with WR90's standard flange, through `zolv model`: the
// STEP and the STL have UG-39/U's 41.28 mm square with its four Ø 4.29 holes
// at (±15.49, ±16.26) mm, and one volume.
TEST(StepRunTest, ReadmeHornHasTheUg39FlangeInStepAndStl) {
  char dir[] = "/tmp/zolv_step_run_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string d = dir;
  const std::string horn =
      " model --taper 10 --h-angle 30 --e-angle 20 --freq 10 --guide WR90 --s 0.5 --flange";
  for (const char* format : {"step", "stl"}) {
    std::string cmd = "'" ZOLV_EXECUTABLE "'";
    cmd += horn;
    cmd += " --format ";
    cmd += format;
    cmd += " -o '";
    cmd += d;
    cmd += "/horn.";
    cmd += format;
    cmd += "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream));
  const TopoDS_Shape shape = read_step(d + "/horn.step");
  const std::string stl = slurp(d + "/horn.stl");
  std::remove((d + "/horn.step").c_str());
  std::remove((d + "/horn.stl").c_str());
  rmdir(dir);
  ASSERT_FALSE(shape.IsNull());
  int solids = 0;
  for (TopExp_Explorer e(shape, TopAbs_SOLID); e.More(); e.Next()) ++solids;
  EXPECT_EQ(solids, 1);
  EXPECT_TRUE(BRepCheck_Analyzer(shape).IsValid());
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  EXPECT_NEAR(props.Mass(), stl_volume(stl), 1e-3 * stl_volume(stl));

  // Across the flange, 1 mm from its face: solid at its corners, open in
  // each hole, solid just beyond each hole's edge.
  BRepClass3d_SolidClassifier inside(shape);
  auto state = [&](double x, double y) {
    inside.Perform(gp_Pnt(x, y, 1), 1e-7);
    return inside.State();
  };
  EXPECT_EQ(state(20.6, 20.6), TopAbs_IN);
  EXPECT_EQ(state(20.7, 20.6), TopAbs_OUT);
  for (double sx : {-1.0, 1.0}) {
    for (double sy : {-1.0, 1.0}) {
      EXPECT_EQ(state(sx * 15.49, sy * 16.26), TopAbs_OUT);
      EXPECT_EQ(state(sx * (15.49 + 2.1), sy * 16.26), TopAbs_OUT);
      EXPECT_EQ(state(sx * (15.49 + 2.2), sy * 16.26), TopAbs_IN);
    }
  }
  // The STL's flange face has the same outline and hole corners.
  std::uint32_t n = 0;
  std::memcpy(&n, stl.data() + 80, 4);
  float most = 0;
  int on_holes = 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    float f[9];
    std::memcpy(f, stl.data() + 84 + 50 * static_cast<std::size_t>(i) + 12, 36);
    for (std::size_t k = 0; k < 3; ++k) {
      if (f[3 * k + 2] != 0) continue;
      most = std::max(most, std::fabs(f[3 * k]));
      const double r = std::hypot(std::fabs(f[3 * k]) - 15.49, std::fabs(f[3 * k + 1]) - 16.26);
      if (std::fabs(r - 4.29 / 2) < 1e-5) ++on_holes;
    }
  }
  EXPECT_FLOAT_EQ(most, 41.28f / 2);
  EXPECT_GT(on_holes, 4 * 32);
}

}  // namespace
}  // namespace zolv
