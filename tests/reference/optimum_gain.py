#!/usr/bin/python3
"""Optimum-gain pyramidal horn by the classical method, written apart from the
program as a check of its figures (Debian's python3-numpy and python3-scipy).

For the gain G (linear), the guide a x b and the wavelength lam, chi = rho_e/lam
is the root of

  (sqrt(2 chi) - b/lam)^2 (2 chi - 1)
      = (G/(2 pi) sqrt(3/(2 pi chi)) - a/lam)^2 (G^2/(6 pi^3 chi) - 1),

the condition that the E- and H-plane flares reach the guide at one axial
length, sought by Brent's method on a bracket around chi1 = G/(2 pi sqrt(2 pi)).
Then rho_e = chi lam, rho_h = G^2 lam/(8 pi^3 chi), A = sqrt(3 lam rho_h),
B = sqrt(2 lam rho_e), and each plane's axial length (D - d) sqrt((rho/D)^2 - 1/4).

Run: /usr/bin/python3 tests/reference/optimum_gain.py
It prints one line per case; src/design/optimum_gain_test.cc and
tests/target_command_test.cc hold these figures.
"""
import numpy as np
from scipy.optimize import brentq


def mismatch(chi, g, a_l, b_l):
    e_side = (np.sqrt(2.0 * chi) - b_l) ** 2 * (2.0 * chi - 1.0)
    h_side = (g / (2.0 * np.pi) * np.sqrt(3.0 / (2.0 * np.pi * chi)) - a_l) ** 2 * (
        g * g / (6.0 * np.pi ** 3 * chi) - 1.0)
    return e_side - h_side


def optimum_horn(gain_dbi, f_ghz, a_cm, b_cm):
    lam = 30.0 / f_ghz  # cm, as the program forms it
    g = 10.0 ** (gain_dbi / 10.0)
    a_l, b_l = a_cm / lam, b_cm / lam
    chi1 = g / (2.0 * np.pi * np.sqrt(2.0 * np.pi))
    # Widen a bracket around the first guess until the mismatch changes sign.
    lo, hi = chi1, chi1
    while mismatch(lo, g, a_l, b_l) * mismatch(hi, g, a_l, b_l) > 0:
        lo, hi = max(0.5 + 1e-9, lo / 1.1), hi * 1.1
    chi = brentq(mismatch, lo, hi, args=(g, a_l, b_l), xtol=1e-14, rtol=1e-14)
    rho_e = chi * lam
    rho_h = g * g * lam / (8.0 * np.pi ** 3 * chi)
    big_a = np.sqrt(3.0 * lam * rho_h)
    big_b = np.sqrt(2.0 * lam * rho_e)
    p_e = (big_b - b_cm) * np.sqrt((rho_e / big_b) ** 2 - 0.25)
    p_h = (big_a - a_cm) * np.sqrt((rho_h / big_a) ** 2 - 0.25)
    return chi1, chi, rho_e, rho_h, big_a, big_b, p_e, p_h


CASES = [  # gain dBi, GHz, guide, a cm, b cm
    (15.0, 10.0, "WR90", 2.286, 1.016),
    (20.0, 10.0, "WR90", 2.286, 1.016),
    (22.6, 11.0, "WR90", 2.286, 1.016),
    (25.0, 10.0, "WR90", 2.286, 1.016),
    (15.0, 4.0, "WR229", 5.8166, 2.9083),
    (20.0, 4.0, "WR229", 5.8166, 2.9083),
    (25.0, 4.0, "WR229", 5.8166, 2.9083),
]

if __name__ == "__main__":
    print("# gain_dbi freq_ghz guide chi1 chi rho_e_cm rho_h_cm A_cm B_cm axial_e_cm axial_h_cm")
    for gain, f, name, a, b in CASES:
        v = optimum_horn(gain, f, a, b)
        print(f"{gain} {f} {name} " + " ".join(f"{x:.7g}" for x in v))
