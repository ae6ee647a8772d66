/*
 * Builds a small horn for a given symmetry, writes its engine file or far-field request, parses
 * the text back with pugixml and compares it with the model and with a table of expected walls,
 * faces and mirrors. The table serves both files, so a face recorded by one and not named by the
 * other shows up as a wrong count.
 */
#include "verify/model_xml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

namespace zolv {
namespace {

// Sizes whose millimetres are exact, so the file's numbers can be read back.
HornModel small_model(ModelSymmetry symmetry) {
  // The sizes go in as centimetres and come out in the file as millimetres: a = 2.25 gives a guide
  // 22.5 wide, so its wall is at 11.25.
  HornGeometry g;
  g.a = 2.25f;
  g.b = 1;
  g.aperture_h = 4;
  g.aperture_e = 3;
  g.flare_length = 4;
  ModelOptions o;
  o.cells_per_wavelength = 12;
  o.symmetry = symmetry;
  return build_horn_model(g, o);
}

size_t count_children(pugi::xml_node node, const char* name) {
  size_t n = 0;
  for (pugi::xml_node c = node.child(name); c; c = c.next_sibling(name)) ++n;
  return n;
}

// A list has one value more than it has commas; the empty text is handled apart, as it would
// otherwise count as one.
size_t count_values(const char* text) {
  return std::string(text).empty() ? 0 : 1 + std::count(text, text + std::strlen(text), ',');
}

// Per symmetry: the walls on the cuts, the near-field faces recorded (the
// -z face is crossed by the guide) and the images the far field adds.
struct SymmetryCase {
  ModelSymmetry symmetry;
  const char* xmin;
  const char* ymin;
  size_t faces;
  std::vector<std::pair<std::string, std::string>> mirrors;  // Dir, Type
  const char* first_face;
};

// Of six faces the full model records five, the half loses the lower y face as well, and the
// quarter also the lower x face. That is why the quarter's first face is xp and the others' is xn.
std::vector<SymmetryCase> symmetry_cases() {
  return {
      {ModelSymmetry::kQuarter, "PMC", "PEC", 3, {{"0", "PMC"}, {"1", "PEC"}}, "nf2ff_E_xp.h5"},
      {ModelSymmetry::kHalf, "PML_8", "PEC", 4, {{"1", "PEC"}}, "nf2ff_E_xn.h5"},
      {ModelSymmetry::kFull, "PML_8", "PML_8", 5, {}, "nf2ff_E_xn.h5"},
  };
}

TEST(ModelXml, EngineFileHoldsTheModel) {
  for (const SymmetryCase& c : symmetry_cases()) {
    const HornModel m = small_model(c.symmetry);
    const char* name = symmetry_name(c.symmetry);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(openems_xml(m, -30).c_str())) << name;
    const pugi::xml_node fdtd = doc.child("openEMS").child("FDTD");
    EXPECT_DOUBLE_EQ(fdtd.attribute("endCriteria").as_double(), 1e-3);
    const pugi::xml_node exc = fdtd.child("Excitation");
    // With no band set the half width is 0.2 F, so at 10 GHz the lower edge is 10 - 2 = 8 GHz.
    EXPECT_DOUBLE_EQ(exc.attribute("f0").as_double() - exc.attribute("fc").as_double(), 8e9);
    const pugi::xml_node bc = fdtd.child("BoundaryCond");
    EXPECT_STREQ(bc.attribute("xmin").value(), c.xmin) << name;
    EXPECT_STREQ(bc.attribute("ymin").value(), c.ymin) << name;
    EXPECT_STREQ(bc.attribute("zmax").value(), "PML_8");

    const pugi::xml_node csx = doc.child("openEMS").child("ContinuousStructure");
    const pugi::xml_node grid = csx.child("RectilinearGrid");
    // The line counts must match the model's, as a line lost or doubled in the text would change
    // the mesh.
    EXPECT_EQ(count_values(grid.child_value("XLines")), m.lines[0].size());
    EXPECT_EQ(count_values(grid.child_value("YLines")), m.lines[1].size());
    EXPECT_EQ(count_values(grid.child_value("ZLines")), m.lines[2].size());
    const pugi::xml_node props = csx.child("Properties");
    EXPECT_EQ(count_children(props.child("Metal").child("Primitives"), "Box"), m.metal.size());
    // Two dumps a face, one for E and one for H.
    EXPECT_EQ(count_children(props, "DumpBox"), 2 * c.faces) << name;
  }
}

// A band of far fields from one run: the near field is recorded at every
// band frequency, the transformation asked them all, and the excitation
// widened from 0.2 F to reach the farthest.
TEST(ModelXml, ABandIsRecordedAndExcitedAtEveryFrequency) {
  HornModel m = small_model(ModelSymmetry::kHalf);
  // Set after the model is built, since the writers read the band from the options. The farthest
  // frequency from 10 GHz is 7, 3 GHz away, which is more than the default 2 and so sets the half
  // width.
  m.options.band_hz = {7e9, 10e9, 11e9};
  pugi::xml_document engine;
  ASSERT_TRUE(engine.load_string(openems_xml(m, -30).c_str()));
  const pugi::xml_node exc = engine.child("openEMS").child("FDTD").child("Excitation");
  EXPECT_DOUBLE_EQ(exc.attribute("fc").as_double(), 3e9);
  const pugi::xml_node dump =
      engine.child("openEMS").child("ContinuousStructure").child("Properties").child("DumpBox");
  // Compared as text, so this also fixes the number format: 7e9 is written out, 1e10 takes an
  // exponent. Only the first dump is looked at.
  EXPECT_STREQ(dump.child_value("FD_Samples"), "7000000000,1e+10,1.1e+10");
  FarFieldRequest r;
  r.theta_deg = {0};
  r.phi_deg = {0};
  r.outfile = "cuts.h5";
  // Taking the list from the same function as the dumps keeps the request to frequencies that were
  // recorded.
  r.freq_hz = far_field_frequencies(m.options);
  pugi::xml_document ff;
  ASSERT_TRUE(ff.load_string(nf2ff_xml(m, r).c_str()));
  EXPECT_STREQ(ff.child("nf2ff").attribute("freq").value(), "7000000000,1e+10,1.1e+10");
}

TEST(ModelXml, PortSitsOnItsPlanesWithTheTe10Mode) {
  const HornModel m = small_model(ModelSymmetry::kHalf);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(openems_xml(m, -30).c_str()));
  const pugi::xml_node props =
      doc.child("openEMS").child("ContinuousStructure").child("Properties");
  const pugi::xml_node exc = props.find_child_by_attribute("Excitation", "Name", "port_excite_0");
  ASSERT_TRUE(exc);
  EXPECT_EQ(exc.child("Weight").attribute("Y").value(), te10_e_function(m));
  const pugi::xml_node eb = exc.child("Primitives").child("Box");
  // The z planes follow from the mesh and may need more than the ten digits written, so they get a
  // tolerance; 11.25 and 5 are exact.
  EXPECT_NEAR(eb.child("P1").attribute("Z").as_double(), m.z_excite, 1e-8);
  EXPECT_NEAR(eb.child("P2").attribute("Z").as_double(), m.z_excite, 1e-8);
  EXPECT_DOUBLE_EQ(eb.child("P2").attribute("X").as_double(), 11.25);
  for (const char* name : {"port_ut_0", "port_it_0"}) {
    const pugi::xml_node p = props.find_child_by_attribute("ProbeBox", "Name", name);
    ASSERT_TRUE(p) << name;
    const pugi::xml_node b = p.child("Primitives").child("Box");
    EXPECT_NEAR(b.child("P1").attribute("Z").as_double(), m.z_measure, 1e-8) << name;
    // b = 1 cm is 10 mm, so the port's upper edge is at 5.
    EXPECT_DOUBLE_EQ(b.child("P2").attribute("Y").as_double(), 5) << name;
  }
  const pugi::xml_node it = props.find_child_by_attribute("ProbeBox", "Name", "port_it_0");
  EXPECT_EQ(it.child("Attributes").attribute("ModeFunctionX").value(), te10_h_function(m));
  // The mode is centred on the guide: sin(pi (x + a/2) / a).
  EXPECT_NE(te10_e_function(m).find("(x--11.25)/22.5"), std::string::npos);
  // The half model is cut in y only, so its port still spans the whole width, from -11.25 to
  // 11.25.
  EXPECT_DOUBLE_EQ(eb.child("P1").attribute("X").as_double(), -11.25);
  // The quarter's port ends on the magnetic wall, the same mode over it.
  const HornModel q = small_model(ModelSymmetry::kQuarter);
  pugi::xml_document qdoc;
  ASSERT_TRUE(qdoc.load_string(openems_xml(q, -30).c_str()));
  const pugi::xml_node qexc =
      qdoc.child("openEMS").child("ContinuousStructure").child("Properties").child("Excitation");
  EXPECT_DOUBLE_EQ(qexc.child("Primitives").child("Box").child("P1").attribute("X").as_double(), 0);
  // The function depends on a alone. Over the quarter's x from 0 to 11.25 it runs from its peak to
  // zero at the side wall.
  EXPECT_EQ(te10_e_function(q), te10_e_function(m));
}

TEST(ModelXml, FarFieldRequestNamesTheRecordedFacesAndTheMirror) {
  for (const SymmetryCase& c : symmetry_cases()) {
    const HornModel m = small_model(c.symmetry);
    const char* name = symmetry_name(c.symmetry);
    FarFieldRequest r;
    r.theta_deg = {0, 90, 180};
    r.phi_deg = {0, 90};
    r.outfile = "cuts.h5";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(nf2ff_xml(m, r).c_str()));
    const pugi::xml_node root = doc.child("nf2ff");
    EXPECT_EQ(count_children(root, "Planes"), c.faces) << name;
    std::vector<std::pair<std::string, std::string>> mirrors;
    for (pugi::xml_node mirror = root.child("Mirror"); mirror;
         mirror = mirror.next_sibling("Mirror")) {
      // Dir is read as text, so a letter in place of the axis number would fail here.
      mirrors.emplace_back(mirror.attribute("Dir").value(), mirror.attribute("Type").value());
      EXPECT_STREQ(mirror.attribute("Pos").value(), "0") << name;
    }
    // The order counts too: the x mirror is written before the y one.
    EXPECT_EQ(mirrors, c.mirrors) << name;
    EXPECT_STREQ(root.child("Planes").attribute("E_Field").value(), c.first_face) << name;
    const std::string theta = root.child_value("theta");  // radians
    // Takes what follows the last comma, the 180 degrees asked for last, which must read as pi.
    EXPECT_NEAR(std::stod(theta.substr(theta.rfind(',') + 1)), 3.14159265, 1e-6);
  }
}

}  // namespace
}  // namespace zolv
