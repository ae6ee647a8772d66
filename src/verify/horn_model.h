// The full-wave model of one designed horn: the input guide, the flare and
// the aperture as metal boxes on a rectilinear mesh in air, with the TE10
// port in the guide and the near-field box around the horn. Drawing unit mm;
// z along the axis (guide for z < 0, aperture at z = length), x across the
// H plane, y across the E plane. Pure geometry: the XML is written apart.
#ifndef ZOLV_VERIFY_HORN_MODEL_H_
#define ZOLV_VERIFY_HORN_MODEL_H_

#include <array>
#include <vector>

#include "geometry/horn_geometry.h"

namespace zolv {

// Thickness of the model's metal walls, mm.
inline constexpr double kModelWall = 4;

struct ModelOptions {
  double freq_hz = 10e9;  // F: the mesh's wavelength
  double cells_per_wavelength = 30;
  bool full = false;  // otherwise y >= 0 only, with an electric wall at y = 0
  // Further frequencies of the far field (within 0.5 F to 1.5 F); the
  // excitation is widened to reach them.
  std::vector<double> band_hz;
};

// F and the band's frequencies, ascending, each once.
std::vector<double> far_field_frequencies(const ModelOptions& options);

// Half the excitation's band: 0.2 F, or wider to reach the farthest band
// frequency.
double excitation_half_width(const ModelOptions& options);

// Number of absorbing cells on each open side.
inline constexpr int kPmlCells = 8;

struct MetalBox {
  std::array<double, 3> lo{}, hi{};
};

struct HornModel {
  HornGeometry horn;  // as given, cm
  ModelOptions options;
  double a = 0, b = 0;                       // guide inner width (H plane) and height, mm
  double wavelength = 0;                     // free space at F, mm
  double guide_wavelength = 0;               // TE10 in the input guide at F, mm
  std::array<std::vector<double>, 3> lines;  // mesh lines x, y, z, ascending
  std::vector<MetalBox> metal;
  double y_floor = 0;    // lower y end of the guide and the port: 0 or -b/2
  double z_excite = 0;   // port excitation plane
  double z_measure = 0;  // port voltage and current plane
  MetalBox near_field;   // box of the near-field dumps; its -z face is not recorded
};

// The model of the guide, apertures and flare length of `horn`; its guide
// section is the model's own (a guide wavelength and the port's cells), not
// horn.guide_length. Fails (empty lines) only for a shape that does not flare
// out of the guide or a guide below cut-off at F; callers check the design
// first, and its size with planned_cell_count: the mesh of an absurd one does
// not fit in memory.
HornModel build_horn_model(const HornGeometry& horn, const ModelOptions& options);

double cell_count(const HornModel& model);

// The cell_count of the model build_horn_model would make, counted without
// making it; 0 when it would fail.
double planned_cell_count(const HornGeometry& horn, const ModelOptions& options);

// Mesh lines holding every `fixed` value, the gaps split evenly into cells of
// at most `max_cell`, or `fine_cell` inside [fine_lo, fine_hi].
std::vector<double> mesh_axis(std::vector<double> fixed, double max_cell, double fine_lo = 0,
                              double fine_hi = 0, double fine_cell = 0);

// The line of `lines` nearest to v.
double nearest_line(const std::vector<double>& lines, double v);

}  // namespace zolv

#endif  // ZOLV_VERIFY_HORN_MODEL_H_
