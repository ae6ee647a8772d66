/*
 * Holds the standard circular guide sizes and works out mode cut-offs for any diameter. Label
 * lookup walks the space-separated names in the table, while the cut-off functions take bare
 * dimensions and never consult it. The single-mode check compares a frequency with the TE11 and
 * TM01 cut-offs.
 */
#include "tables/circular_guides.h"

#include <array>
#include <cctype>
#include <numbers>

#include "tables/waveguides.h"

namespace zolv {
namespace {

constexpr std::array<CircularGuide, 26> kCircularGuides = {{
    {"X_Low", 1.094},  {"X_Mid", 0.938},        {"X_High", 0.797},       {"Ku_Low", 0.688},
    {"Ku_Mid", 0.594}, {"Ku_High", 0.500},      {"K_Low", 0.455},        {"K_Mid", 0.396},
    {"K_High", 0.328}, {"Ka_Low", 0.315},       {"Ka_Mid Q_Low", 0.250}, {"Ka_High Q_Mid", 0.219},
    {"U_Low", 0.210},  {"Q_High U_Mid", 0.188}, {"U_High V_Low", 0.165}, {"V_Mid", 0.141},
    {"E_Low", 0.136},  {"V_High E_Mid", 0.125}, {"W_Low", 0.112},        {"E_High W_High", 0.094},
    {"F_Low", 0.089},  {"F_High", 0.075},       {"D_Low", 0.073},        {"D_High", 0.059},
    {"G_Low", 0.058},  {"G_High", 0.045},
}};

bool same_label(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts matter because tolower is undefined for negative values other than EOF.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::span<const CircularGuide> circular_guide_table() { return kCircularGuides; }

std::optional<CircularGuide> find_circular_guide(std::string_view label) {
  for (const CircularGuide& g : kCircularGuides) {
    std::string_view rest = g.labels;
    while (!rest.empty()) {
      const std::size_t space = rest.find(' ');
      // Labels are compared whole: "Q_Low" finds "Ka_Mid Q_Low", but "Ka" or the full pair finds
      // nothing.
      if (same_label(rest.substr(0, space), label)) return g;
      // After the last label rest must become empty, since npos + 1 wraps to 0 and would repeat it
      // forever.
      rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
  }
  return std::nullopt;
}

std::string circular_guide_labels() {
  std::string all;
  for (const CircularGuide& g : kCircularGuides) {
    if (!all.empty()) all += ' ';
    all += g.labels;
  }
  return all;
}

double circular_cutoff_ghz(double root, double radius_cm) {
  // Root 2.4048 at radius 0.159 cm gives about 72.16 GHz.
  return root * kLightCmPerNs / (2 * std::numbers::pi * radius_cm);
}

CircularCutoffs circular_cutoffs(double diameter_cm) {
  const double r = diameter_cm / 2;
  return {circular_cutoff_ghz(kTe11Root, r), circular_cutoff_ghz(kTm01Root, r),
          circular_cutoff_ghz(kTe21Root, r), circular_cutoff_ghz(kTm11Root, r)};
}

CircularGuideState circular_guide_state(double diameter_cm, double freq_ghz) {
  const CircularCutoffs c = circular_cutoffs(diameter_cm);
  // Strict comparisons leave both limits in the single-mode band.
  if (freq_ghz < c.te11) return CircularGuideState::kBelowCutoff;
  if (freq_ghz > c.tm01) return CircularGuideState::kOvermoded;
  return CircularGuideState::kSingleMode;
}

double te11_guide_wavelength(double wl, double radius) {
  // TE10 cuts off at wavelength 2a and TE11 at 2 pi r / root, hence a = pi r / root.
  return guide_wavelength(wl, std::numbers::pi * radius / kTe11Root);
}

}  // namespace zolv
