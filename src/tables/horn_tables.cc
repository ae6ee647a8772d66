// The tables are written one (s, H-plane, E-plane) line per pair, so that a
// line can be checked at a glance, and split into per-plane columns at
// compile time.
#include "tables/horn_tables.h"

#include <array>
#include <cstddef>
#include <span>

namespace zolv {
namespace {

struct PlanePair {
  float s;
  float h;
  float e;
};

// clang-format off
// s, H-plane loss (dB), E-plane loss (dB).
constexpr PlanePair kGainLoss[20] = {
    {0.05f, 0.02f, 0.04f},
    {0.10f, 0.07f, 0.15f},
    {0.15f, 0.16f, 0.34f},
    {0.20f, 0.29f, 0.62f},
    {0.25f, 0.45f, 0.97f},
    {0.30f, 0.65f, 1.40f},
    {0.35f, 0.88f, 1.92f},
    {0.40f, 1.14f, 2.54f},
    {0.45f, 1.43f, 3.24f},
    {0.50f, 1.75f, 4.04f},
    {0.55f, 2.09f, 4.93f},
    {0.60f, 2.44f, 5.91f},
    {0.65f, 2.82f, 6.96f},
    {0.70f, 3.20f, 8.04f},
    {0.75f, 3.58f, 9.08f},
    {0.80f, 3.95f, 9.98f},
    {0.85f, 4.31f, 10.60f},
    {0.90f, 4.65f, 10.87f},
    {0.95f, 4.97f, 10.80f},
    {1.00f, 5.25f, 10.50f},
};

// s, H-plane Lp/R, E-plane Lp/R. The E-plane table stops at s = 0.32.
constexpr std::size_t kHPhaseCentrePairs = 14;
constexpr std::size_t kEPhaseCentrePairs = 9;
constexpr PlanePair kPhaseCentre[kHPhaseCentrePairs] = {
    {0.00f, 0.000f, 0.000f},
    {0.04f, 0.005f, 0.011f},
    {0.08f, 0.022f, 0.045f},
    {0.12f, 0.048f, 0.102f},
    {0.16f, 0.086f, 0.182f},
    {0.20f, 0.134f, 0.286f},
    {0.24f, 0.191f, 0.416f},
    {0.28f, 0.258f, 0.572f},
    {0.32f, 0.334f, 0.755f},
    {0.36f, 0.418f, 0.0f},  // E plane: none from here on
    {0.40f, 0.508f, 0.0f},
    {0.44f, 0.605f, 0.0f},
    {0.48f, 0.705f, 0.0f},
    {0.52f, 0.808f, 0.0f},
};
// clang-format on

constexpr GainLossTable make_gain_loss(bool h_plane) {
  GainLossTable t{};
  for (std::size_t k = 0; k < t.s.size(); ++k) {
    t.s[k] = kGainLoss[k].s;
    t.loss[k] = h_plane ? kGainLoss[k].h : kGainLoss[k].e;
  }
  return t;
}

constexpr std::array<float, kHPhaseCentrePairs> phase_centre_column(float PlanePair::*column) {
  std::array<float, kHPhaseCentrePairs> c{};
  for (std::size_t k = 0; k < c.size(); ++k) {
    c[k] = kPhaseCentre[k].*column;
  }
  return c;
}

constexpr GainLossTable kHGainLoss = make_gain_loss(true);
constexpr GainLossTable kEGainLoss = make_gain_loss(false);
constexpr std::array<float, kHPhaseCentrePairs> kPhaseCentreS = phase_centre_column(&PlanePair::s);
constexpr std::array<float, kHPhaseCentrePairs> kHRatio = phase_centre_column(&PlanePair::h);
constexpr std::array<float, kHPhaseCentrePairs> kERatio = phase_centre_column(&PlanePair::e);
constexpr PhaseCentreTable kHPhaseCentre{kPhaseCentreS, kHRatio};
constexpr PhaseCentreTable kEPhaseCentre{std::span(kPhaseCentreS).first<kEPhaseCentrePairs>(),
                                         std::span(kERatio).first<kEPhaseCentrePairs>()};

}  // namespace

const GainLossTable& h_plane_gain_loss() { return kHGainLoss; }
const GainLossTable& e_plane_gain_loss() { return kEGainLoss; }
const PhaseCentreTable& h_plane_phase_centre() { return kHPhaseCentre; }
const PhaseCentreTable& e_plane_phase_centre() { return kEPhaseCentre; }

}  // namespace zolv
