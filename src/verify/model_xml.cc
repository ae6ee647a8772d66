/*
 * Builds two XML documents as pugixml trees and returns them as text: the simulation with its
 * metal, port, field dumps and grid, and the request that turns the dumped fields into a far
 * field. The two share no state but must agree: both walk recorded_faces and name the faces
 * through face_name, and both derive their symmetry planes from the same option. Rectangular and
 * round guides take one path through the simulation, differing in the port's size and its mode
 * functions. The small helpers at the top fix how numbers, boxes and turned sections are written.
 */
#include "verify/model_xml.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <pugixml.hpp>
#include <sstream>

#include "base/plane.h"
#include "base/text.h"
#include "verify/circular_model.h"

namespace zolv {
namespace {

std::string xml_number(double v) { return significant_text(v, 10); }

// Comma-separated with none at the end; an empty list gives an empty string.
std::string joined(const std::vector<double>& values) {
  std::string s;
  for (double v : values) {
    if (!s.empty()) s += ',';
    s += xml_number(v);
  }
  return s;
}

void add_point(pugi::xml_node box, const char* name, double x, double y, double z) {
  pugi::xml_node p = box.append_child(name);
  p.append_attribute("X") = xml_number(x).c_str();
  p.append_attribute("Y") = xml_number(y).c_str();
  p.append_attribute("Z") = xml_number(z).c_str();
}

// The first primitive of a property creates its Primitives node and later ones reuse it, so a
// property holds one such node however many boxes it gets. A box whose lo and hi agree on an axis
// is a flat sheet, which is how the port planes and the recorded faces are written.
void add_box(pugi::xml_node property, const MetalBox& box, int priority) {
  pugi::xml_node prims = property.child("Primitives");
  if (!prims) prims = property.append_child("Primitives");
  pugi::xml_node b = prims.append_child("Box");
  b.append_attribute("Priority") = priority;
  add_point(b, "P1", box.lo[0], box.lo[1], box.lo[2]);
  add_point(b, "P2", box.hi[0], box.hi[1], box.hi[2]);
}

// A section in the x-z plane (X1 = z, X2 = x = r) turned a full turn about z.
void add_turned_section(pugi::xml_node property, const std::vector<SectionPoint>& section,
                        int priority) {
  pugi::xml_node prims = property.child("Primitives");
  if (!prims) prims = property.append_child("Primitives");
  pugi::xml_node p = prims.append_child("RotPoly");
  p.append_attribute("Priority") = priority;
  // Axes are numbered 0 to 2 for x to z: the section's plane has y as its normal and, further
  // down, the turn is about axis 2, z. With y as normal the first vertex coordinate is z and the
  // second x, hence z before r below.
  p.append_attribute("NormDir") = 1;
  p.append_attribute("Elevation") = 0;
  p.append_attribute("QtyVertices") = static_cast<int>(section.size());
  p.append_attribute("RotAxisDir") = 2;
  for (const SectionPoint& v : section) {
    pugi::xml_node vertex = p.append_child("Vertex");
    vertex.append_attribute("X1") = xml_number(v.z).c_str();
    vertex.append_attribute("X2") = xml_number(v.r).c_str();
  }
  pugi::xml_node angles = p.append_child("Angles");
  angles.append_attribute("Start") = 0;
  // The angles are in radians, so a full turn is 2 pi.
  angles.append_attribute("Stop") = xml_number(2 * std::numbers::pi).c_str();
}

// The engine reads a probe's mode function from its free attributes.
void add_mode_function(pugi::xml_node probe, const std::string& x, const std::string& y,
                       const std::string& z) {
  pugi::xml_node at = probe.append_child("Attributes");
  at.append_attribute("ModeFunctionX") = x.c_str();
  at.append_attribute("ModeFunctionY") = y.c_str();
  at.append_attribute("ModeFunctionZ") = z.c_str();
}

std::string to_text(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "  ");
  return out.str();
}

// Axis 0 to 2 and a side make a two-letter name: axis 0 lower is "xn", axis 2 upper is "zp". The
// dumps and the far-field request both use it, so a change here moves both together.
std::string face_name(int axis, bool upper) {
  return std::string("xyz").substr(static_cast<size_t>(axis), 1) + (upper ? "p" : "n");
}

}  // namespace

// A half sine across the guide, centred on x = 0. With a = 20 the text is -1*sin(pi*(x--10)/20),
// pi written as a number: zero at the walls x = -10 and 10, and -1 in the middle. The double minus
// comes from the negative shift and is meant for the engine's expression parser.
std::string te10_e_function(const HornModel& model) {
  const double a = model.a;
  return "-1*sin(" + xml_number(std::numbers::pi) + "*(x-" + xml_number(-a / 2) + ")/" +
         xml_number(a) + ")";
}

// The same half sine scaled by 1/a, with the sign opposite to the E function's: E along -y with H
// along +x carries power towards +z.
std::string te10_h_function(const HornModel& model) {
  const double a = model.a;
  return xml_number(1 / a) + "*sin(" + xml_number(std::numbers::pi) + "*(x-" + xml_number(-a / 2) +
         ")/" + xml_number(a) + ")";
}

std::string openems_xml(const HornModel& model, double end_energy_db) {
  const double f0 = model.options.freq_hz, fc = excitation_half_width(model.options);
  const ModelSymmetry symmetry = model.options.symmetry;
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = doc.append_child("openEMS");

  pugi::xml_node fdtd = root.append_child("FDTD");
  fdtd.append_attribute("NumberOfTimesteps") = kMaxTimesteps;
  // The criterion is a ratio of energies, so the decibels are divided by 10 and not 20: -50 dB
  // becomes 1e-5.
  fdtd.append_attribute("endCriteria") = xml_number(std::pow(10.0, end_energy_db / 10)).c_str();
  fdtd.append_attribute("f_max") = xml_number(f0 + fc).c_str();
  pugi::xml_node exc = fdtd.append_child("Excitation");
  exc.append_attribute("Type") = 0;  // Gaussian pulse
  exc.append_attribute("f0") = xml_number(f0).c_str();
  exc.append_attribute("fc") = xml_number(fc).c_str();
  pugi::xml_node bc = fdtd.append_child("BoundaryCond");
  const std::string pml = "PML_" + std::to_string(kPmlCells);
  // The symmetry planes follow from the mode's E along y: it is tangential to the plane x = 0,
  // which a magnetic wall allows, and normal to y = 0, which an electric wall allows. A quarter
  // model uses both, a half model only the electric one. The mirrors in nf2ff_xml must match this
  // choice.
  bc.append_attribute("xmin") = symmetry == ModelSymmetry::kQuarter ? "PMC" : pml.c_str();
  bc.append_attribute("xmax") = pml.c_str();
  bc.append_attribute("ymin") = symmetry == ModelSymmetry::kFull ? pml.c_str() : "PEC";
  bc.append_attribute("ymax") = pml.c_str();
  bc.append_attribute("zmin") = pml.c_str();
  bc.append_attribute("zmax") = pml.c_str();

  pugi::xml_node csx = root.append_child("ContinuousStructure");
  csx.append_attribute("CoordSystem") = 0;
  pugi::xml_node props = csx.append_child("Properties");

  pugi::xml_node metal = props.append_child("Metal");
  metal.append_attribute("Name") = "horn";
  for (const MetalBox& box : model.metal) add_box(metal, box, 10);
  // A non-empty turned section is what marks the guide as round, and the port's size and mode
  // functions below follow from it.
  const bool round = !model.round_metal.empty();
  if (round) add_turned_section(metal, model.round_metal, 10);

  // Upper corner of the port. For a round guide it is the corner of the square about the circle,
  // so the sheet reaches beyond the guide's wall there.
  const double port_x = round ? model.round_guide_radius : model.a / 2;
  const double port_y = round ? model.round_guide_radius : model.b / 2;
  const MetalBox port_plane_exc = {{model.x_floor, model.y_floor, model.z_excite},
                                   {port_x, port_y, model.z_excite}};
  const MetalBox port_plane_meas = {{model.x_floor, model.y_floor, model.z_measure},
                                    {port_x, port_y, model.z_measure}};
  // Stays empty for a rectangular guide; each use below tests `round` first, so the empty strings
  // are not written.
  const RoundPortFunctions te11 = round ? te11_functions(model) : RoundPortFunctions{};
  pugi::xml_node ex = props.append_child("Excitation");
  ex.append_attribute("Name") = "port_excite_0";
  ex.append_attribute("Type") = 0;  // soft E-field source
  // Unit amplitude on x and y, multiplied by the weights below. A rectangular guide's x weight is
  // 0, which leaves E along y alone.
  ex.append_attribute("Excite") = "1,1,0";
  pugi::xml_node w = ex.append_child("Weight");
  w.append_attribute("X") = round ? te11.e_x.c_str() : "0";
  // The temporary string lives until the end of this statement, and pugixml copies the text into
  // the document.
  w.append_attribute("Y") = round ? te11.e_y.c_str() : te10_e_function(model).c_str();
  w.append_attribute("Z") = "0";
  add_box(ex, port_plane_exc, 0);

  pugi::xml_node ut = props.append_child("ProbeBox");
  // A string_view need not end in a null, so it is copied to a std::string before c_str().
  ut.append_attribute("Name") = std::string(kPortVoltageFile).c_str();
  ut.append_attribute("Type") = 10;  // voltage by mode matching
  add_mode_function(ut, round ? te11.e_x : "0", round ? te11.e_y : te10_e_function(model), "0");
  add_box(ut, port_plane_meas, 0);
  pugi::xml_node it = props.append_child("ProbeBox");
  it.append_attribute("Name") = std::string(kPortCurrentFile).c_str();
  it.append_attribute("Type") = 11;  // current by mode matching
  it.append_attribute("Weight") = 1;
  add_mode_function(it, round ? te11.h_x : te10_h_function(model), round ? te11.h_y : "0", "0");
  add_box(it, port_plane_meas, 0);

  const MetalBox& nf = model.near_field;
  for (auto [axis, upper] : recorded_faces(model)) {
    // Each face is the near-field box flattened on one axis: lo and hi both take the side's
    // coordinate, and the other two axes keep their extent.
    MetalBox face = nf;
    const double at = upper ? nf.hi[static_cast<size_t>(axis)] : nf.lo[static_cast<size_t>(axis)];
    face.lo[static_cast<size_t>(axis)] = face.hi[static_cast<size_t>(axis)] = at;
    for (const char* field : {"E", "H"}) {
      pugi::xml_node d = props.append_child("DumpBox");
      d.append_attribute("Name") =
          ("nf2ff_" + std::string(field) + "_" + face_name(axis, upper)).c_str();
      d.append_attribute("DumpType") = field[0] == 'E' ? 10 : 11;  // frequency-domain E / H
      d.append_attribute("DumpMode") = 1;                          // interpolated to the nodes
      d.append_attribute("FileType") = 1;                          // HDF5
      // The dumps hold the fields at these frequencies alone, not over time.
      d.append_child("FD_Samples").text() = joined(far_field_frequencies(model.options)).c_str();
      add_box(d, face, 0);
    }
  }

  pugi::xml_node grid = csx.append_child("RectilinearGrid");
  // Drawing units are millimetres, so the boxes, the grid lines and the x in the mode functions
  // must all be in them.
  grid.append_attribute("DeltaUnit") = "0.001";
  grid.append_attribute("CoordSystem") = 0;
  grid.append_child("XLines").text() = joined(model.lines[0]).c_str();
  grid.append_child("YLines").text() = joined(model.lines[1]).c_str();
  grid.append_child("ZLines").text() = joined(model.lines[2]).c_str();
  return to_text(doc);
}

std::string nf2ff_xml(const HornModel& model, const FarFieldRequest& request) {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = doc.append_child("nf2ff");
  root.append_attribute("freq") =
      joined(request.freq_hz.empty() ? std::vector<double>{model.options.freq_hz} : request.freq_hz)
          .c_str();
  root.append_attribute("Outfile") = request.outfile.c_str();
  root.append_attribute("NumThreads") = request.threads;
  root.append_attribute("Verbose") = 0;
  std::vector<double> theta, phi;
  // The request gives degrees and the document takes radians: 90 becomes about 1.5708.
  for (double t : request.theta_deg) theta.push_back(t / kDegreesPerRadian);
  for (double p : request.phi_deg) phi.push_back(p / kDegreesPerRadian);
  root.append_child("theta").text() = joined(theta).c_str();
  root.append_child("phi").text() = joined(phi).c_str();
  for (auto [axis, upper] : recorded_faces(model)) {
    pugi::xml_node p = root.append_child("Planes");
    // These names must equal the dump names in openems_xml plus the .h5 ending, and the faces come
    // from the same list, so each plane has its pair of files.
    p.append_attribute("E_Field") = ("nf2ff_E_" + face_name(axis, upper) + ".h5").c_str();
    p.append_attribute("H_Field") = ("nf2ff_H_" + face_name(axis, upper) + ".h5").c_str();
  }
  // The mirror's direction is the axis number; a letter is silently ignored.
  const ModelSymmetry symmetry = model.options.symmetry;
  // The mirrors supply the parts of the field the reduced model leaves out. A quarter model gets
  // both, a half model only the electric one at y = 0, and a full model none.
  if (symmetry == ModelSymmetry::kQuarter) {
    pugi::xml_node m = root.append_child("Mirror");
    m.append_attribute("Dir") = 0;
    m.append_attribute("Type") = "PMC";
    m.append_attribute("Pos") = 0;
  }
  if (symmetry != ModelSymmetry::kFull) {
    pugi::xml_node m = root.append_child("Mirror");
    m.append_attribute("Dir") = 1;
    m.append_attribute("Type") = "PEC";
    m.append_attribute("Pos") = 0;
  }
  return to_text(doc);
}

}  // namespace zolv
