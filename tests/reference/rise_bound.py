#!/usr/bin/python3
"""How far above its on-axis level a horn plane's pattern can rise, written
apart from the program as a check of its figures (Debian's python3-numpy and
python3-scipy).

Across the side, t from -1 to 1, the aperture field is a(t) exp(j 2 pi S t^2),
a(t) = cos(pi t / 2) in the H plane and 1 in the E plane. In any direction the
field adds up to at most the integral of |a|, on the axis to the magnitude of
the integral of a exp(j phase); the bound is their ratio in dB. The E plane's
by Fresnel's integrals, the H plane's by scipy's adaptive quadrature
(QUADPACK); for a large S both beside the stationary-phase limit of the
program, a(0) sqrt(1 / (2 S)) / 2 for t from 0 to 1.

Run: /usr/bin/python3 tests/reference/rise_bound.py
It prints one line per case; src/analysis/band_sweep_test.cc holds these
figures.
"""
import numpy as np
from scipy.integrate import quad
from scipy.special import fresnel


def on_axis(s, cosine):
    """|integral from 0 to 1 of a(t) exp(j 2 pi S t^2) dt|."""
    if not cosine:
        # x = 2 sqrt(S) t turns the phase into (pi / 2) x^2: Fresnel's C and S.
        x = 2 * np.sqrt(s)
        fs, fc = fresnel(x)
        return np.hypot(fc, fs) / x
    amp = lambda t: np.cos(np.pi * t / 2)
    re = quad(lambda t: amp(t) * np.cos(2 * np.pi * s * t * t), 0, 1, limit=20000,
              epsabs=1e-13, epsrel=1e-12)[0]
    im = quad(lambda t: amp(t) * np.sin(2 * np.pi * s * t * t), 0, 1, limit=20000,
              epsabs=1e-13, epsrel=1e-12)[0]
    return np.hypot(re, im)


def bound_db(s, cosine):
    whole = 2 / np.pi if cosine else 1.0
    return 20 * np.log10(whole / on_axis(s, cosine))


for s in (0.25, 0.5, 1.0, 1.1784, 2.3568, 25.0, 50.0, 100.0):
    print(f"S {s:8.4f}  H {bound_db(s, True):9.5f} dB  E {bound_db(s, False):9.5f} dB")
# The program's limit beyond S = 100: half the whole line's stationary-point
# integral, (1/2) sqrt(1 / (2 S)), over the integral of |a|.
for s in (100.0, 1000.0, 1e6):
    h = 20 * np.log10(2 / np.pi * 2 * np.sqrt(2 * s))
    e = 20 * np.log10(2 * np.sqrt(2 * s))
    h_int = f"{bound_db(s, True):9.5f}" if s <= 1000 else "        -"
    print(f"S {s:8g}  stationary point: H {h:9.5f} dB  E {e:9.5f} dB;"
          f"  integrated: H {h_int} dB  E {bound_db(s, False):9.5f} dB")
