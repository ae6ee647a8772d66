#include "report/circular_verify_layouts.h"

#include <cmath>
#include <cstdio>

#include "report/circular_caption.h"
#include "report/circular_layouts.h"
#include "report/json_writer.h"
#include "report/verify_layouts.h"

namespace zolv {
namespace {

// A number in `format`, or "-" where there is none.
std::string figure(const char* format, double v) {
  if (!std::isfinite(v)) return "-";
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

std::string table_row(std::string label, const std::string& a, const std::string& b) {
  label.resize(40, ' ');
  std::string line = label + std::string(a.size() < 12 ? 12 - a.size() : 0, ' ') + a;
  return line + std::string(b.size() < 14 ? 14 - b.size() : 0, ' ') + b + "\n";
}

}  // namespace

std::string circular_check_caveat(const CircularCheckSetting& s) {
  return "openEMS FDTD at " + figure("%g", s.design.targets.freq_ghz) + " GHz, mesh lambda/" +
         figure("%g", s.model.cells_per_wavelength) +
         (s.model.graded ? " graded in the air" : " uniform") + ", " +
         symmetry_name(s.model.symmetry) +
         " model, the horn's wall turned about the axis as one metal section 4 mm thick and "
         "made a staircase by the mesh, a mesh line on every slot wall, the TE11 mode in the "
         "round guide. Predicted levels come from the aperture integral with the true "
         "spherical phase, which leaves out the rim's diffraction and the currents outside. "
         "The verdict's reach is the one measured on pyramidal horns between meshes; no study "
         "of round horns' meshes stands behind it." +
         (s.end_energy_db > -40 ? " This run ended when the field energy had fallen " +
                                      figure("%g", -s.end_energy_db) +
                                      " dB: its far field may still move by tenths of a dB."
                                : std::string());
}

std::string circular_check_table(const CircularCheckSetting& s, const CircularCheck& c) {
  const SimulatedHorn& sim = c.simulated;
  const CircularDesign& d = s.design;
  std::string t = "Full-wave check of the " + circular_caption(d).substr(5) + ", " +
                  circular_inputs_caption(d) + ": " + figure("%.2f", s.cells / 1e6) + " M cells, " +
                  figure("%.0f", sim.total_seconds) + " s\n";
  if (d.targets.gain_dbi) {
    t += "The optimum-gain horn asks no taper: it is checked where the H plane's prediction "
         "falls to " +
         figure("%g", -c.et_db) + " dB\n";
  }
  t += "\n" + table_row("", "H plane", "E plane");
  t += table_row("Design angle (deg)", figure("%.1f", c.h.design_deg),
                 figure("%.1f", c.e.design_deg));
  t += table_row("Level there, predicted (dB)", figure("%.2f", c.h.predicted_at_design),
                 figure("%.2f", c.e.predicted_at_design));
  t += table_row("             simulated (dB)", figure("%.2f", c.h.simulated_at_design),
                 figure("%.2f", c.e.simulated_at_design));
  const std::string taper = figure("%g", -c.et_db);
  t += table_row("Angle of " + taper + " dB, predicted (deg)",
                 figure("%.1f", c.h.predicted_taper_deg), figure("%.1f", c.e.predicted_taper_deg));
  t += table_row("               simulated (deg)", figure("%.1f", c.h.simulated_taper_deg),
                 figure("%.1f", c.e.simulated_taper_deg));
  t += table_row("Phase centre, predicted (cm)", figure("%.4f", c.h.phase_centre_cm.value_or(NAN)),
                 figure("%.4f", c.e.phase_centre_cm.value_or(NAN)));
  t += table_row("              simulated (cm)", figure("%.4f", c.h.simulated_phase_centre_cm),
                 figure("%.4f", c.e.simulated_phase_centre_cm));
  const char* finding = "the aperture model does not hold for this horn";
  t += "\n" + verdict_line(c.verdict.h, finding) + verdict_line(c.verdict.e, finding);
  // The balanced hybrid mode has none.
  const std::string predicted_cross = std::isfinite(c.predicted_cross_db)
                                          ? figure("%.2f", c.predicted_cross_db) + " dB at " +
                                                figure("%.1f", c.predicted_cross_deg) + " deg"
                                          : std::string("none");
  t += "\n45-degree plane cross-polar peak: predicted " + predicted_cross + ", simulated " +
       figure("%.2f", c.simulated_cross_db) + " dB at " + figure("%.1f", c.simulated_cross_deg) +
       " deg\n";
  t += "Directivity " + figure("%.2f", sim.directivity_dbi) + " dBi, predicted " +
       figure("%.2f", c.predicted_directivity_dbi) + " dBi (difference " +
       figure("%+.2f", sim.directivity_dbi - c.predicted_directivity_dbi) + " dB)\n";
  const double f = d.targets.freq_ghz;
  t += "S11 at " + figure("%g", f) + " GHz " + figure("%.1f", sim.s11_db) + " dB; worst from " +
       figure("%g", 0.8 * f) + " to " + figure("%g", 1.2 * f) + " GHz " +
       figure("%.1f", sim.s11_worst_db) + " dB at " + figure("%.2f", sim.s11_worst_freq_hz / 1e9) +
       " GHz\n\n";
  return t + circular_check_caveat(s) + "\n";
}

std::string circular_check_json(const CircularCheckSetting& s, const CircularCheck& c) {
  const SimulatedHorn& sim = c.simulated;
  const CircularDesign& d = s.design;
  Json j;
  j["family"] = family_name(d.horn.family);
  j["inputs"] = circular_inputs_caption(d);
  j["horn"] = {{"guide_diameter_cm", json_real(d.horn.guide_diameter_cm)},
               {"aperture_diameter_cm", json_real(d.horn.aperture_diameter_cm)},
               {"slant_cm", json_real(d.horn.slant_length_cm)},
               {"axial_length_cm", json_real(d.axial_length_cm)},
               {"slots", d.horn.slots.size()}};
  Json flags = Json::array();
  for (const std::string& code : circular_flag_codes(d)) flags.push_back(code);
  j["flags"] = flags;
  j["model"] = {{"cells_per_wavelength", json_real(s.model.cells_per_wavelength)},
                {"symmetry", symmetry_name(s.model.symmetry)},
                {"mesh", s.model.graded ? "graded" : "uniform"},
                {"cells", json_real(s.cells)},
                {"end_criterion_db", json_real(s.end_energy_db)},
                {"timesteps", sim.timesteps},
                {"total_seconds", json_real(sim.total_seconds)}};
  j["h_plane"] = plane_json(c.h);
  j["e_plane"] = plane_json(c.e);
  j["verdict"] = {{"h_plane", verdict_json(c.verdict.h)}, {"e_plane", verdict_json(c.verdict.e)}};
  j["cross_polar_45"] = {{"predicted_db", json_real(c.predicted_cross_db)},
                         {"predicted_deg", json_real(c.predicted_cross_deg)},
                         {"simulated_db", json_real(c.simulated_cross_db)},
                         {"simulated_deg", json_real(c.simulated_cross_deg)}};
  j["directivity_dbi"] = json_real(sim.directivity_dbi);
  j["predicted_directivity_dbi"] = json_real(c.predicted_directivity_dbi);
  j["s11_db"] = json_real(sim.s11_db);
  j["s11_worst_db"] = json_real(sim.s11_worst_db);
  j["note"] = circular_check_caveat(s);
  return json_text(j);
}

}  // namespace zolv
