// What a valid design does not do as asked, found by its own analysis: the
// level it reaches at the two design angles (the analysis of --at, on the
// horn as the horn list keeps it) and how far that misses the wanted taper,
// a design angle where u lies beyond the pattern tables, a beam whose peak is
// off the axis, an S beyond the tables' rows, an aperture under two
// wavelengths and a gain under 15 dBi; and what the full-wave map says of
// the tables for horns like it. Plain values; the commands word them.
#ifndef ZOLV_ANALYSIS_DESIGN_FLAGS_H_
#define ZOLV_ANALYSIS_DESIGN_FLAGS_H_

#include <optional>

#include "analysis/design_plan.h"
#include "analysis/horn_analysis.h"
#include "analysis/tables_map.h"
#include "design/design_setup.h"
#include "design/horn_design.h"

namespace zolv {

inline constexpr float kTaperMissDb = 0.5f;   // flagged above this
inline constexpr float kSplitBeamDb = 0.5f;   // on-axis level this far below the peak
inline constexpr float kSmallApertureWl = 2;  // aperture side, wavelengths
inline constexpr float kLowGainDbi = 15;      // gain
// Largest tabulated u of the pattern tables; beyond it levels are extrapolated.
inline constexpr float kLastTabulatedU = 3.8f;
// Last row of the pattern and gain-loss tables, and the first series' range.
inline constexpr float kLastTabulatedS = 1.0f;
inline constexpr float kFirstSeriesFirstS = 0.1f;

struct PlaneFlags {
  float s = 0;           // the plane's S
  float side = 0;        // aperture side, cm
  float design_deg = 0;  // the angle of the wanted taper
  AngleResult at_design;
  bool beyond_tables = false;    // u at the design angle above kLastTabulatedU
  std::optional<float> dip_db;   // on-axis level below the pattern's peak, dB; none: no level
  float peak_deg = 0;            // where the peak is
  bool split_beam = false;       // dip above kSplitBeamDb
  bool s_beyond_tables = false;  // S above kLastTabulatedS
  bool small_aperture = false;   // side under kSmallApertureWl wavelengths
  // The map's horns like this one were more than kTaperMissDb off the
  // tables at this plane's design angle.
  bool map_off = false;
};

struct DesignFlags {
  PlaneFlags h, e;
  // The larger of |level + taper| at the two design angles; none when a
  // level has no value.
  std::optional<float> taper_miss_db;
  bool taper_missed = false;  // miss above kTaperMissDb, or no level
  // A first-plane S outside the first series' 0.1 to 1.0: its aperture is
  // read off the extension of the series' curve.
  bool s_outside_series = false;
  bool low_gain = false;  // gain under kLowGainDbi
  float gain = 0;
  float wl = 0;       // the wavelength the flags were found at, cm
  MapNeighbours map;  // none for a gain run: it has no design angles

  const PlaneFlags& plane(Plane p) const { return p == Plane::kH ? h : e; }
  bool any() const;
};

// The flags of `design`, a design of the run of `setup` found by `plan`. The
// levels come from further_angle on stored_horn(design.horn), as the analysis
// of --at; the aperture and gain flags from the core's values. A gain run asks
// no taper: it has no design angles, so no taper or u flags; only the modified
// angles read the aperture off the first series' curve.
DesignFlags design_flags(const DesignSetup& setup, const HornDesign& design,
                         DesignPlan plan = DesignPlan::kModifiedAngle);

}  // namespace zolv

#endif  // ZOLV_ANALYSIS_DESIGN_FLAGS_H_
