#!/usr/bin/python3
"""Far field of a circular horn's aperture by aperture theory, written apart
from the program as a check of its full-wave model of horns of revolution
(Debian's python3-numpy and python3-scipy).

The aperture of radius a, linearly polarised along y, carries
  E_y = c0(rho) - c2(rho) cos 2phi,  E_x = c2(rho) sin 2phi,
  TE11 (x' = 1.84118): c0 = J0(x' rho/a)/2, c2 = J2(x' rho/a)/2,
  HE11 (x = 2.40483):  c0 = J0(x rho/a),    c2 = 0,
with the phase of the true path from the flare's apex, exp(-j k (sqrt(l^2 +
rho^2) - l)), l = sqrt(L^2 - a^2) for the slant length L. With
C_m(t) = int_0^a c_m J_m(k rho sin t) phase rho drho (Gauss-Legendre) and the
Huygens factor (1 + cos t)/2, the Ludwig-3 fields are: E plane C0 - C2,
H plane C0 + C2, 45 degree plane co C0 and cross C2, each in dB of the
co-polar field on the axis.

  circular_aperture.py te11|he11 A_CM SLANT_CM FREQ_GHZ [ANGLE ...]
"""
import sys

import numpy as np
from scipy.special import jv

C_CM_NS = 29.9792458


def fields(mode, a, slant, wavelength, theta_deg):
    k = 2 * np.pi / wavelength
    x = 1.84118378 if mode == 'te11' else 2.40482556
    nodes, weights = np.polynomial.legendre.leggauss(400)
    rho = a * (nodes + 1) / 2
    w = weights * a / 2
    axial = np.sqrt(slant ** 2 - a ** 2)
    phase = np.exp(-1j * k * (np.sqrt(axial ** 2 + rho ** 2) - axial))
    if mode == 'te11':
        c0, c2 = jv(0, x * rho / a) / 2, jv(2, x * rho / a) / 2
    else:
        c0, c2 = jv(0, x * rho / a), np.zeros_like(rho)
    out = []
    for t in np.radians(np.atleast_1d(theta_deg)):
        u = k * rho * np.sin(t)
        big0 = np.sum(w * c0 * jv(0, u) * phase * rho)
        big2 = np.sum(w * c2 * jv(2, u) * phase * rho)
        out.append(((1 + np.cos(t)) / 2) * np.array([big0 - big2, big0 + big2, big0, big2]))
    axis = np.sum(w * c0 * phase * rho)
    return np.array(out) / axis


def main():
    mode, a, slant, f = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])
    angles = [float(v) for v in sys.argv[5:]] or list(range(0, 91, 5))
    wavelength = C_CM_NS / f
    print('deg   E_db    H_db   45co_db 45cross_db')
    for t, row in zip(angles, fields(mode, a, slant, wavelength, angles)):
        db = 20 * np.log10(np.maximum(np.abs(row), 1e-30))
        print('%5.1f %7.2f %7.2f %7.2f %7.2f' % (t, *db))


if __name__ == '__main__':
    main()
