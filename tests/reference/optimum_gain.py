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

The gain such a horn truly reaches (src/analysis/exact_gain_test.cc): the
directivity of its aperture field, cos(pi x / A) along y with the phase of
the true path from each plane's apex, sqrt(x^2 + R^2) - R, R = sqrt(rho^2 -
(side/2)^2), a Huygens element (1 + cos t)/2, the field's power summed over
the whole sphere by Gauss-Legendre quadrature in theta and phi (a quadrant,
the power being even about both planes), each side's integral by
Gauss-Legendre over the side at every direction.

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


def side_factor(d, rho, lam, cosine, u, n=96):
    x, w = np.polynomial.legendre.leggauss(n)
    x = x * d / 2
    w = w * d / 2
    apex = np.sqrt(rho * rho - d * d / 4)
    k = 2 * np.pi / lam
    amp = np.cos(np.pi * x / d) if cosine else np.ones_like(x)
    field = amp * np.exp(-1j * k * (np.sqrt(x * x + apex * apex) - apex)) * w
    return np.exp(1j * k * np.outer(u, x)) @ field


def true_gain_dbi(big_a, big_b, rho_h, rho_e, lam, n_t=720, n_p=120):
    xt, wt = np.polynomial.legendre.leggauss(n_t)
    t = np.pi * (xt + 1) / 2
    wt = wt * np.pi / 2
    xp, wp = np.polynomial.legendre.leggauss(n_p)
    ph = np.pi / 4 * (xp + 1)
    wp = wp * np.pi / 4
    tt, pp = np.meshgrid(t, ph, indexing="ij")
    st = np.sin(tt).ravel()
    fx = side_factor(big_a, rho_h, lam, True, st * np.cos(pp).ravel())
    fy = side_factor(big_b, rho_e, lam, False, st * np.sin(pp).ravel())
    h = ((1 + np.cos(tt)) / 2).ravel()
    power = (np.abs(h * fx * fy) ** 2).reshape(tt.shape)
    total = 4 * np.sum(power * np.sin(tt) * np.outer(wt, wp))
    axis = abs(side_factor(big_a, rho_h, lam, True, np.array([0.0]))[0] *
               side_factor(big_b, rho_e, lam, False, np.array([0.0]))[0]) ** 2
    return 10 * np.log10(4 * np.pi * axis / total)


TRUE_GAIN_CASES = [  # gain dBi, GHz, a cm, b cm: WR28 at 30 GHz
    (15.0, 30.0, 0.7112, 0.3556),
    (18.0, 30.0, 0.7112, 0.3556),
    (20.0, 30.0, 0.7112, 0.3556),
]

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
    print("# gain_dbi freq_ghz: the classical horn's true gain, dBi")
    for gain, f, a, b in TRUE_GAIN_CASES:
        v = optimum_horn(gain, f, a, b)
        print(f"{gain} {f} {true_gain_dbi(v[4], v[5], v[3], v[2], 30.0 / f):.4f}")
