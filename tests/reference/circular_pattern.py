#!/usr/bin/python3
"""Far fields of circular horn apertures, written apart from the program as a
check of its circular pattern (Debian's python3-numpy and python3-scipy).

The aperture field, linearly polarised along y, of the three families:
  TE11:  Ey = [J0(x1 t) - J2(x1 t) cos 2p] / 2,  Ex = J2(x1 t) sin 2p / 2
  TM11:  Ey = [J0(x2 t) + J2(x2 t) cos 2p] / 2,  Ex = -J2(x2 t) sin 2p / 2
  HE11:  Ey = J0(x0 t)
with t = rho / a, x1 = 1.84118, x2 = 3.83171, x0 = 2.40483; a dual-mode
aperture is TE11 + alpha TM11. Each point lags by the true path from the
apex, sqrt(R^2 + rho^2) - R, R = sqrt(L^2 - a^2), L the slant length.
The radiation integral is done in two dimensions, over rho (Gauss-Legendre)
and over the aperture's own angle (the trapezoidal rule, exact for its
harmonics), with no use of the Bessel-series form of the far field:
  P(theta, phi) = int int E(rho, p) exp(j k rho sin(theta) cos(p - phi)) rho drho dp.
A Huygens element radiates E_theta = (1 + cos t)/2 (Px cos phi + Py sin phi)
and E_phi = (1 + cos t)/2 (Py cos phi - Px sin phi); Ludwig's third
definition with the co-polar reference along y takes
  co = E_theta sin phi + E_phi cos phi,  cross = E_theta cos phi - E_phi sin phi.
Directivity: 4 pi |co(0)|^2 over the power on the whole sphere
(Gauss-Legendre in theta and phi). Aperture efficiency of aperture theory:
|int Ey|^2 / (area int |E|^2).

Prints the anchors (in-phase TE11 and HE11 efficiencies, the corrugated
horn of radius 2 wavelengths and slant 8 at 20 degrees and its -10 dB
half-width) and the cases the C++ test holds the program to: levels and
phases in the three planes, the cross-polar of the 45-degree plane and the
directivity.
"""
import numpy as np
from scipy.optimize import brentq, minimize_scalar
from scipy.special import jv

X1, X2, X0 = 1.841183781, 3.831705970, 2.404825558


def aperture(family, a, alpha=0.0):
    def field(rho, p):
        t = rho / a
        if family == "HE11":
            return 0 * rho, jv(0, X0 * t) + 0 * p
        ex = jv(2, X1 * t) * np.sin(2 * p) / 2
        ey = (jv(0, X1 * t) - jv(2, X1 * t) * np.cos(2 * p)) / 2
        if family == "dual":
            ex = ex - alpha * jv(2, X2 * t) * np.sin(2 * p) / 2
            ey = ey + alpha * (jv(0, X2 * t) + jv(2, X2 * t) * np.cos(2 * p)) / 2
        return ex, ey
    return field


class Horn:
    def __init__(self, family, a, slant=np.inf, alpha=0.0, n_rho=160, n_p=64, quadratic=False):
        self.a = a
        self.k = 2 * np.pi
        x, w = np.polynomial.legendre.leggauss(n_rho)
        rho = a * (x + 1) / 2
        wr = w * a / 2 * rho
        p = np.arange(n_p) * 2 * np.pi / n_p
        self.R, self.P = np.meshgrid(rho, p, indexing="ij")
        self.W = np.outer(wr, np.full(n_p, 2 * np.pi / n_p))
        ex, ey = aperture(family, a, alpha)(self.R, self.P)
        if np.isinf(slant):
            q = 1.0
        elif quadratic:
            q = np.exp(-1j * self.k * self.R**2 / (2 * slant))
        else:
            apex = np.sqrt(slant**2 - a**2)
            q = np.exp(-1j * self.k * (np.sqrt(apex**2 + self.R**2) - apex))
        self.ex, self.ey = ex * q, ey * q
        self.power = np.sum(self.W * (np.abs(ex) ** 2 + np.abs(ey) ** 2))
        self.axis = self.co_cross(0.0, 0.0, normalise=False)[0]

    def co_cross(self, theta, phi, normalise=True):
        s = np.exp(1j * self.k * self.R * np.sin(theta) * np.cos(self.P - phi))
        px = np.sum(self.W * self.ex * s)
        py = np.sum(self.W * self.ey * s)
        h = (1 + np.cos(theta)) / 2
        et = h * (px * np.cos(phi) + py * np.sin(phi))
        ep = h * (py * np.cos(phi) - px * np.sin(phi))
        co = et * np.sin(phi) + ep * np.cos(phi)
        cross = et * np.cos(phi) - ep * np.sin(phi)
        if normalise:
            return co / self.axis, cross / self.axis
        return co, cross

    def level_db(self, deg, phi_deg):
        co = self.co_cross(np.radians(deg), np.radians(phi_deg))[0]
        return 20 * np.log10(max(abs(co), 1e-300))

    def efficiency(self):
        area = np.pi * self.a**2
        return abs(np.sum(self.W * self.ey)) ** 2 / (area * self.power)

    def directivity_dbi(self, n_t=360, n_f=24):
        x, w = np.polynomial.legendre.leggauss(n_t)
        t = np.pi * (x + 1) / 2
        wt = w * np.pi / 2
        xf, wf = np.polynomial.legendre.leggauss(n_f)
        f = np.pi / 4 * (xf + 1)  # a quadrant: the power is even about both planes
        wf = wf * np.pi / 4
        total = 0.0
        for ti, wti in zip(t, wt):
            ring = 0.0
            for fi, wfi in zip(f, wf):
                co, cross = self.co_cross(ti, fi)
                ring += wfi * (abs(co) ** 2 + abs(cross) ** 2)
            total += wti * np.sin(ti) * ring
        return 10 * np.log10(4 * np.pi / (4 * total))


# The cases of src/analysis/circular_pattern_test.cc: family, radius and
# slant in wavelengths (inf: in phase), alpha.
CASES = [
    ("TE11", 1.2, 4.0, 0.0),
    ("dual", 1.5, 6.0, 0.45),
    ("HE11", 2.0, 8.0, 0.0),
    ("HE11", 0.7, 1.4, 0.0),
]
ANGLES = [0, 10, 20, 30, 45, 60, 90, 120, 150, 180]

# The horns `zolv design --family F --taper 12 --h-angle 60 --freq 10.4
# --guide-diameter 2.0` gives (the dual-mode one at --h-angle 52: at 60 its
# narrowest aperture is already below the taper), as its JSON states them
# (aperture diameter and slant in cm, the dual-mode horn's TM11 ratio at the
# aperture), held to their `zolv pattern` in tests/circular_command_test.cc.
WL = 29.9792458 / 10.4
DESIGNS = [
    ("TE11", 3.649019727147955, 2.6699183204336627, 0.0),
    ("dual", 4.1223534077513015, 3.3079581564680556, 0.4799456822869385),
    ("HE11", 3.730067443791679, 2.773653496778614, 0.0),
]


def dual_mode_anchors(a=1.5):
    """The in-phase dual-mode aperture's ratio of equal -10 dB half-widths
    and of least peak 45-degree cross-polar (to 90 degrees)."""
    def half_width(h, phi):
        return brentq(lambda d: h.level_db(d, phi) + 10, 1, 60)

    def horn(alpha):
        return Horn("dual", a, np.inf, alpha, n_rho=80, n_p=32)

    equal = brentq(lambda al: half_width(horn(al), 90) - half_width(horn(al), 0), 0.2, 0.78)

    def cross(alpha):
        h = horn(alpha)
        return max(abs(h.co_cross(np.radians(t), np.radians(45))[1]) for t in range(90))
    least = minimize_scalar(cross, bounds=(0.2, 0.8), method="bounded").x
    return equal, least


def main():
    print("in-phase efficiency TE11 %.4f" % Horn("TE11", 3.0).efficiency())
    print("in-phase efficiency HE11 %.4f" % Horn("HE11", 3.0).efficiency())
    equal, least = dual_mode_anchors()
    print("dual-mode a 1.5 in phase: equal -10 dB widths at alpha %.4f, least cross-polar "
          "at %.4f" % (equal, least))
    for quadratic in (True, False):
        h = Horn("HE11", 2.0, 8.0, quadratic=quadratic)
        phase = "quadratic phase" if quadratic else "true path"
        print("HE11 a 2 L 8, %s: %.3f dB at 20 deg" % (phase, h.level_db(20, 0)))
        half = brentq(lambda d: h.level_db(d, 0) + 10, 5, 30)
        print("HE11 a 2 L 8, %s: -10 dB half-width %.3f deg" % (phase, half))
    print("designs at 10.4 GHz: H, E and 45-degree levels, dB, every 10 degrees")
    for family, d, slant, alpha in DESIGNS:
        h = Horn(family, d / 2 / WL, slant / WL, alpha)
        for deg in range(0, 181, 10):
            print("  %s %5.1f %9.4f %9.4f %9.4f" % (family, deg, h.level_db(deg, 0),
                                                  h.level_db(deg, 90), h.level_db(deg, 45)))
    for family, a, slant, alpha in CASES:
        h = Horn(family, a, slant, alpha)
        print("case %s a %g L %g alpha %g: directivity %.4f dBi" %
              (family, a, slant, alpha, h.directivity_dbi()))
        for deg in ANGLES:
            t = np.radians(deg)
            row = []
            for phi in (0, 90, 45):
                co, cross = h.co_cross(t, np.radians(phi))
                row.append("%9.4f %8.2f" % (20 * np.log10(max(abs(co), 1e-12)),
                                            np.degrees(np.angle(co))))
            cross45 = h.co_cross(t, np.radians(45))[1]
            print("  %5.1f  H %s  E %s  45 %s  x45 %9.4f" %
                  (deg, row[0], row[1], row[2], 20 * np.log10(max(abs(cross45), 1e-12))))


if __name__ == "__main__":
    main()
