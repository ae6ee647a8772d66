// What the full-wave check's convergence studies measured (doc/convergence.md,
// runs in doc/convergence), as the program quotes them and judges a run by
// them: how far the levels and directivity of horns moved between meshes.
#ifndef ZOLV_ANALYSIS_CONVERGENCE_FIGURES_H_
#define ZOLV_ANALYSIS_CONVERGENCE_FIGURES_H_

namespace zolv {

struct ConvergenceFigures {
  // Between lambda/30 and lambda/40: the horns whose walls step every
  // `wall_step_wl` wavelength or less, and the most their levels at the
  // design angles and their directivity moved, dB.
  int horns;
  double wall_step_wl;
  double h_level_db, e_level_db, directivity_db;
  // From lambda/28 to lambda/32, one run a step of N: the most the E level
  // of `spread_horns` of them moved, dB.
  int spread_horns;
  double spread_e_db;
  // The WR90 example's S = 0.5 horn, `long_horn_wl` wavelengths long, with
  // its wall's rise meshed finer: how far its E level and directivity moved
  // from lambda/30 to lambda/40, dB.
  double long_horn_wl;
  double long_horn_e_db, long_horn_directivity_db;
};

inline constexpr ConvergenceFigures kConvergence = {
    .horns = 9,
    .wall_step_wl = 0.43,
    .h_level_db = 0.16,
    .e_level_db = 0.47,
    .directivity_db = 0.17,
    .spread_horns = 2,
    .spread_e_db = 0.51,
    .long_horn_wl = 12.8,
    .long_horn_e_db = 0.69,
    .long_horn_directivity_db = 0.27,
};

}  // namespace zolv

#endif  // ZOLV_ANALYSIS_CONVERGENCE_FIGURES_H_
