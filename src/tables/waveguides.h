// The rectangular waveguides: the EIA WR guides that `--guide` names, with
// their true inner sizes (WR-2300 down to WR-10); the dialogue's menu of five
// of them; the speed of light; the cut-off and guide-wavelength formulas.
//
// The design takes the speed of light as 30 cm/ns. The dialogue always has:
// its wavelength 30 / F and its cut-off 15 / a are in every number it prints,
// so the commands' designs, which are the dialogue's numbers, use it too. The
// commands' checks of the guide (cut-off, overmoding) and the engine model
// use the exact value; they say so where the two disagree.
#ifndef ZOLV_TABLES_WAVEGUIDES_H_
#define ZOLV_TABLES_WAVEGUIDES_H_

#include <optional>
#include <string>
#include <string_view>

namespace zolv {

inline constexpr double kLightMetresPerSecond = 299792458.0;
inline constexpr double kLightCmPerNs = kLightMetresPerSecond / 1e7;  // cm/ns = GHz cm
// The dialogue's rounded value, behind the wavelength of every design and the
// dialogue's cut-off check.
inline constexpr double kDialogueLightCmPerNs = 30;

struct NamedGuide {
  std::string name;  // "WR90"
  float a = 0;       // inner width, cm
  float b = 0;       // inner height, cm
};

// "WR90", "WR-90", "wr90": the guide, or nothing for a name not in the table.
std::optional<NamedGuide> find_guide(std::string_view name);

// Every name of the table, largest guide first, for help texts.
std::string guide_names();

// The dialogue's menu: options 1 to 5, named as the menu names them. Its
// "WR64" is WR-34's size (WR64 is no EIA guide); the others are their EIA
// sizes.
inline constexpr int kMenuGuides = 5;
NamedGuide menu_guide(int option);

// Cut-off, GHz, of the mode with one half wave across `side` cm: TE10 across
// the width a, TE01 across the height b, TE20 across a / 2.
double cutoff_ghz(double side, double light_cm_per_ns);

// Wavelength of TE10 in a guide of width a, for the free-space wavelength
// `wl` (same unit); NaN at or below cut-off.
double guide_wavelength(double wl, double a);

}  // namespace zolv

#endif  // ZOLV_TABLES_WAVEGUIDES_H_
