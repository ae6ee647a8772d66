#!/usr/bin/python3
"""A designed horn in a paraboloid by the separable aperture model, written
apart from the program as a check of `zolv dish` (Debian's python3-numpy and
python3-scipy). Only the tables are taken from the program's sources, read as
data: the E- and H-plane pattern tables (src/tables/pattern_tables.cc) and the
phase-centre table (src/tables/horn_tables.cc).

The horn is given by its sides, phase errors, slant lengths and gain (as
`zolv design --format json` prints them). Its far field at (theta, phi), phi
from the H plane, is

  F = H(s_h, A/lam sin(t) cos(p)) E(s_e, B/lam sin(t) sin(p)) (1 + cos t)/2
      exp(-j k (Lh (sqrt(1 - (sin t cos p)^2) - 1) + Le (sqrt(1 - (sin t sin p)^2) - 1)))

with H and E the table amplitudes interpolated by bicubic splines in (s, u)
and taken relative to u = 0, Lh and Le the phase centres (ratio from a cubic
spline through the table, times the slant length), scaled so that its square
on the axis is the gain: then the feed radiates 4 pi. With the feed's aperture
a distance d from the focus towards the dish, over the whole cap theta <= t0
by Gauss-Legendre quadrature in theta and phi (0 to 2 pi):

  e_ap(d) = cot^2(t0/2) |1/(2 pi) int int F exp(j k d cos t) tan(t/2) dt dp|^2,
  e_sp    = int int |F|^2 sin t dt dp / (4 pi).

d is sought on a fine scan of +-20 cm, then refined by Brent's method.

Run: /usr/bin/python3 tests/reference/dish_efficiency.py
tests/dish_command_test.cc holds the figures it prints.
"""
import os
import re

import numpy as np
from scipy.interpolate import CubicSpline, RectBivariateSpline
from scipy.optimize import minimize_scalar

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def read_pattern_tables():
    text = open(os.path.join(ROOT, "src/tables/pattern_tables.cc")).read()
    tables = {}
    for name in ("kHPlane", "kEPlane"):
        body = text[text.index("PatternTable " + name):]
        body = body[:body.index("}};")]
        s = [float(v) for v in re.findall(r"// Row \d+, s = ([0-9.]+)", body)]
        rows = [[float(v) for v in re.findall(r"(-?[0-9.]+)f", row)]
                for row in re.findall(r"\{\{([^}]*)\}\}", body)]
        tables[name] = (np.array(s), np.array(rows))
    return tables["kHPlane"], tables["kEPlane"]


def read_phase_centres():
    text = open(os.path.join(ROOT, "src/tables/horn_tables.cc")).read()
    body = text[text.index("kPhaseCentre[kHPhaseCentrePairs]"):]
    body = body[:body.index("};")]
    pairs = np.array([[float(v) for v in m] for m in
                      re.findall(r"\{([0-9.]+)f, ([0-9.]+)f, ([0-9.]+)f\}", body)])
    h = CubicSpline(pairs[:, 0], pairs[:, 1])
    e = CubicSpline(pairs[:9, 0], pairs[:9, 2])  # the E-plane column stops at s = 0.32
    return h, e


(H_S, H_ROWS), (E_S, E_ROWS) = read_pattern_tables()
U = np.arange(H_ROWS.shape[1]) * 0.1
H_SPLINE = RectBivariateSpline(H_S, U, H_ROWS, kx=3, ky=3)
E_SPLINE = RectBivariateSpline(E_S, U, E_ROWS, kx=3, ky=3)
H_CENTRE, E_CENTRE = read_phase_centres()


def amplitude(spline, s, u):
    return spline.ev(np.full_like(u, s), u) / spline.ev(s, 0.0)


def dish(horn, f_ghz, f_over_d, n=96):
    lam = 30.0 / f_ghz
    k = 2 * np.pi / lam
    t0 = 2 * np.arctan(1 / (4 * f_over_d))
    xt, wt = np.polynomial.legendre.leggauss(n)
    xp, wp = np.polynomial.legendre.leggauss(2 * n)
    t = (xt + 1) * t0 / 2
    wt = wt * t0 / 2
    p = (xp + 1) * np.pi
    wp = wp * np.pi
    T, P = np.meshgrid(t, p, indexing="ij")
    W = np.outer(wt, wp)
    sx, sy = np.sin(T) * np.cos(P), np.sin(T) * np.sin(P)
    lh = H_CENTRE(horn["h_s"]) * horn["h_slant"]
    le = E_CENTRE(horn["e_s"]) * horn["e_slant"]
    amp = (amplitude(H_SPLINE, horn["h_s"], horn["a"] / lam * np.abs(sx)) *
           amplitude(E_SPLINE, horn["e_s"], horn["b"] / lam * np.abs(sy)) *
           (1 + np.cos(T)) / 2 * np.sqrt(10 ** (horn["gain"] / 10)))
    field = amp * np.exp(-1j * k * (lh * (np.sqrt(1 - sx ** 2) - 1) +
                                    le * (np.sqrt(1 - sy ** 2) - 1)))
    e_sp = np.sum(W * amp ** 2 * np.sin(T)) / (4 * np.pi)

    def e_ap(d):
        i = np.sum(W * field * np.exp(1j * k * d * np.cos(T)) * np.tan(T / 2))
        return abs(i / (2 * np.pi)) ** 2 / np.tan(t0 / 2) ** 2

    scan = np.linspace(-20, 20, 801)
    d0 = scan[np.argmax([e_ap(d) for d in scan])]
    best = minimize_scalar(lambda d: -e_ap(d), bracket=(d0 - 0.05, d0, d0 + 0.05),
                           method="brent", tol=1e-10)
    return e_ap(best.x), e_sp, best.x, lh, le


# 10 GHz, WR90, taper 10 dB at the edge angle of F/D 1.9 in both planes:
# `zolv design --taper 10 --h-angle 14.991715 --e-angle 14.991715 --freq 10
# --guide WR90 --s 0.1,0.3 --format json`.
HORNS = [
    ("S = 0.1", dict(h_s=0.19055696, a=12.48385, h_slant=34.36281,
                     e_s=0.1, b=8.682604, e_slant=31.561502, gain=20.476913)),
    ("S = 0.3", dict(h_s=0.11242713, a=11.973324, h_slant=53.29953,
                     e_s=0.3, b=18.166998, e_slant=46.28886, gain=22.428041)),
]

for name, horn in HORNS:
    e_ap, e_sp, d, lh, le = dish(horn, 10.0, 1.9)
    print(f"{name}: e_ap {e_ap:.4f}  e_sp {e_sp:.4f}  feed distance {d:.3f} cm"
          f"  phase centres H {lh:.3f} E {le:.3f} cm")
