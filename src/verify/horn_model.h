// The full-wave model of one designed horn: the input guide, the flare and
// the aperture as metal boxes on a rectilinear mesh in air, with the TE10
// port in the guide and the near-field box around the horn. Drawing unit mm;
// z along the axis (guide for z < 0, aperture at z = length), x across the
// H plane, y across the E plane. Pure geometry: the XML is written apart.
#ifndef ZOLV_VERIFY_HORN_MODEL_H_
#define ZOLV_VERIFY_HORN_MODEL_H_

#include <array>
#include <utility>
#include <vector>

#include "geometry/horn_geometry.h"
#include "geometry/revolved_shell.h"

namespace zolv {

// Thickness of the model's metal walls, mm.
inline constexpr double kModelWall = 4;

// How much of the horn is modelled. The TE10 field is even about both cuts:
// its E field stands normal to the H-plane cut (y = 0), an electric wall,
// and its H field normal to the E-plane cut (x = 0), a magnetic wall.
enum class ModelSymmetry { kQuarter, kHalf, kFull };

// What a run models unless asked otherwise: the quarter gives the half's
// numbers to the hundredth of a dB in half the cells.
inline constexpr ModelSymmetry kDefaultSymmetry = ModelSymmetry::kQuarter;

struct ModelOptions {
  double freq_hz = 10e9;  // F: the mesh's wavelength
  double cells_per_wavelength = 30;
  // kHalf: y >= 0 only; kQuarter: x >= 0 too.
  ModelSymmetry symmetry = kDefaultSymmetry;
  // The air between the horn and the absorber in cells that grow outward
  // (kGradeRatio) up to kCoarsestCell wavelengths; otherwise in cells of the
  // horn's size. Graded, the S = 0.2 example's levels moved by up to 0.4 dB
  // and its directivity by 0.2 dB between lambda/28 and lambda/40, twice the
  // uniform mesh's spread: not the default.
  bool graded = false;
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
// The graded air: neighbouring cells differ by at most this ratio.
inline constexpr double kGradeRatio = 1.3;
// Air between the horn's outside and the absorber, wavelengths at F. Half a
// wavelength moved the E level at 20 degrees of the S = 0.2 example by 0.4 dB.
inline constexpr double kModelAir = 0.75;
// The largest cell of the graded air, wavelengths at F. A fifteenth moved the
// example's directivity by 0.13 dB; a twentieth keeps it.
inline constexpr double kCoarsestCell = 1.0 / 20;

const char* symmetry_name(ModelSymmetry symmetry);  // "quarter", "half", "full"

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
  double x_floor = 0;    // lower x end of the guide and the port: 0 or -a/2
  double y_floor = 0;    // lower y end of the guide and the port: 0 or -b/2
  double z_excite = 0;   // port excitation plane
  double z_measure = 0;  // port voltage and current plane
  MetalBox near_field;   // box of the near-field dumps; its -z face is not recorded
  // A horn of revolution (circular_model.h): its metal is this section (mm,
  // z as the model's) turned about z, and its port the TE11 mode of a round
  // guide of `round_guide_radius`; a above is then the width of the
  // rectangular guide of the same cut-off, whose TE10 wave impedance equals
  // the round guide's TE11 one. Empty for a pyramidal horn.
  std::vector<SectionPoint> round_metal;
  double round_guide_radius = 0;
};

// The model of the guide, apertures and flare length of `horn`; its guide
// section is the model's own (a guide wavelength and the port's cells), not
// horn.guide_length. Fails (empty lines) only for a shape that does not flare
// out of the guide or a guide below cut-off at F; callers check the design
// first, and its size with planned_cell_count: the mesh of an absurd one does
// not fit in memory.
HornModel build_horn_model(const HornGeometry& horn, const ModelOptions& options);

double cell_count(const HornModel& model);

// Faces of the near-field box that are recorded, as (axis, upper side): the
// -z face is crossed by the guide, y = 0 is the electric wall of the half
// and the quarter, x = 0 the magnetic wall of the quarter.
std::vector<std::pair<int, bool>> recorded_faces(const HornModel& model);

// How many copies of the recorded field the far field adds up: 4 for the
// quarter, 2 for the half, 1 for the full model.
int mirror_images(ModelSymmetry symmetry);

// The cell_count of the model build_horn_model would make, counted without
// making it; 0 when it would fail.
double planned_cell_count(const HornGeometry& horn, const ModelOptions& options);

// A stretch of an axis meshed in cells of at most `cell`.
struct MeshBand {
  double lo = 0, hi = 0, cell = 0;
};

// Mesh lines holding every `fixed` value, the gaps split evenly into cells of
// at most `max_cell`, or of the finest band that holds the gap.
std::vector<double> mesh_axis(std::vector<double> fixed, double max_cell,
                              std::vector<MeshBand> bands = {});

// One axis of a model's mesh as the horn's own are made: lines holding
// `fixed` in cells of at most `cell` (finer in `bands`), graded air of
// `air_low` and `air_high` mm beyond its ends (none when 0) in cells growing
// by kGradeRatio up to `coarsest`, then the absorbing cells.
struct ModelAxis {
  std::vector<double> fixed;
  std::vector<MeshBand> bands;
  double air_low = 0, air_high = 0;
  int pml_low = 0, pml_high = kPmlCells;
};
std::vector<double> model_axis_lines(const ModelAxis& axis, double cell, double coarsest);

// On the mesh a flared wall is a staircase, one cell out each time it has
// risen a cell. A wall that would step out less often than every
// kLongWallStepWavelengths along the axis gets finer cells across its rise, so
// that it steps every kWallBandStepWavelengths. The WR90 example's S = 0.5
// horn, whose H wall (2.7 degrees) steps every 0.70 wavelength on lambda/30
// cells, moved its H level by 0.7 to 1.2 dB from lambda/28, 32 and 40; with
// its rise in cells that step every 0.35 or every 0.25 wavelength, its levels
// at lambda/30 agreed within 0.03 dB and its directivity to the hundredth.
inline constexpr double kLongWallStepWavelengths = 0.5;
inline constexpr double kWallBandStepWavelengths = 0.35;

// The cell across the rise of a wall that spreads by `spread` over `length`
// (both sides together, as aperture minus guide), for horn cells of `cell`
// and a wavelength of `wavelength`; 0 where the horn's cells step often enough.
double wall_band_cell(double spread, double length, double cell, double wavelength);

// The widths of the cells that carry a mesh from cells of `first` across at
// least `distance`, each at most `ratio` times the one before and none over
// `largest`; the widths of the last cells are kept, so `distance` may be
// overreached by part of a cell.
std::vector<double> graded_cells(double first, double distance, double ratio, double largest);

// The line of `lines` nearest to v.
double nearest_line(const std::vector<double>& lines, double v);

}  // namespace zolv

#endif  // ZOLV_VERIFY_HORN_MODEL_H_
