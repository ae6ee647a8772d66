/*
 * Checks the reflection against a synthetic pulse with a known echo, and the parser against good
 * and bad text. The port signals are built from the same wave split that port_reflection inverts,
 * with the impedance worked out here separately, so the echo's size should come back.
 */
#include "verify/port_signal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace zolv {
namespace {

constexpr double kF0 = 10e9;
constexpr double kA = 22.86e-3;

// The TE10 wave impedance of the guide at F.
double wave_impedance(double f) {
  const double k = 2 * std::numbers::pi * f / 299792458.0, kc = std::numbers::pi / kA;
  return k * 376.730313668 / std::sqrt(k * k - kc * kc);
}

double pulse(double t) {
  // At t = 0 the envelope is about exp(-21.8), so the record starts practically from zero; its 6
  // ns also hold the echo, centred at 1.9 ns.
  const double t0 = 0.7e-9, w = 0.15e-9;
  return std::exp(-((t - t0) / w) * ((t - t0) / w)) * std::cos(2 * std::numbers::pi * kF0 * t);
}

// Port signals of an incident pulse and its echo `gamma`, `delay` later.
void port_signals(double gamma, double delay, TimeSignal* u, TimeSignal* i) {
  const double dt = 5e-12, z = wave_impedance(kF0);
  for (int k = 0; k < 1200; ++k) {
    const double t = k * dt;
    const double inc = pulse(t), ref = gamma * pulse(t - delay);
    u->t.push_back(t);
    u->v.push_back(inc + ref);
    // The current, half a step later as the engine samples it.
    const double ti = t + dt / 2;
    i->t.push_back(ti);
    // The reflected wave's current has the opposite sign. z is fixed at its kF0 value, so the echo
    // is recovered exactly only there.
    i->v.push_back((pulse(ti) - gamma * pulse(ti - delay)) / z);
  }
}

TEST(PortReflection, RecoversTheEchoAtTheCentreFrequency) {
  for (double gamma : {0.0, 0.05, 0.3, -0.5}) {
    TimeSignal u, i;
    port_signals(gamma, 1.2e-9, &u, &i);
    const auto s11 = port_reflection(u, i, kA, {kF0, 5e9});
    EXPECT_NEAR(std::abs(s11[0]), std::abs(gamma), 2e-3) << gamma;
    EXPECT_TRUE(std::isnan(s11[1].real()));  // below cut-off
  }
}

TEST(PortSignal, ReadsTheEngineFileAndRefusesOthers) {
  TimeSignal s;
  ASSERT_TRUE(parse_time_signal("% time-domain voltage\n% t/s\tvoltage\tmode_purity\n"
                                "0\t0\t0\n7.9e-12\t1.5e-11\t0.94\n1.6e-11\t-2e-9\t0.94\n",
                                &s)
                  .ok());
  ASSERT_EQ(s.t.size(), 3u);
  EXPECT_DOUBLE_EQ(s.t[1], 7.9e-12);
  EXPECT_DOUBLE_EQ(s.v[2], -2e-9);
  // The first two fail for want of samples, the others on their second line; strtod accepts "nan",
  // which the finite check then refuses.
  const char* bad[] = {"", "% only comments\n", "0 1\nx y\n", "0 1\n1e-12\n", "0 1\n1 nan\n"};
  for (const char* text : bad) EXPECT_FALSE(parse_time_signal(text, &s).ok()) << text;
}

}  // namespace
}  // namespace zolv
