#!/usr/bin/python3
"""Dish efficiencies by aperture theory, written apart from the program as a
check of `zolv dish` (Debian's python3-numpy and python3-scipy).

1. A designed horn at the focus of a paraboloid. The horn is given by its
   sides A (H plane, x) and B (E plane, y), its slant lengths and the
   wavelength (as `zolv dish --format json` prints them for a design). Its
   aperture field is cos(pi x / A) along y with the phase of the true path
   from each plane's apex, k (sqrt(x^2 + Rh^2) - Rh + sqrt(y^2 + Re^2) - Re),
   R = sqrt(slant^2 - (side/2)^2). Its far field, a Huygens element:
     F(t, p) = (1 + cos t)/2 Ix(sin t cos p) Iy(sin t sin p),
     Ix(u) = int_{-A/2}^{A/2} cos(pi x/A) exp(-j k (sqrt(x^2+Rh^2)-Rh)) exp(j k x u) dx
   by Gauss-Legendre quadrature over the whole side, evaluated directly at
   every direction (no table). With the feed's aperture a distance d towards
   the dish, the aperture efficiency over the cap t <= t0 and the whole
   circle of phi (no assumption about how F varies with phi):
     e_ap(d) = cot^2(t0/2) |int int F exp(j k d cos t) tan(t/2) dt dp|^2 / (pi P),
   P = int int |F|^2 sin t dt dp over the whole sphere; d by a scan and
   Brent's method.

2. An offset paraboloid fed by a cos^8(t) feed (the same in both planes,
   nothing behind it), by vector aperture-field optics in Cartesian
   coordinates: the reflector z = (x^2 + y^2)/(4 f) - f about the focus at
   the origin, the projected aperture the circle of diameter D centred at
   x = h + D/2, the feed's axis tilted from -z towards +x by the bisector of
   the rims' angles. The feed's field is the Ludwig-3 co-polar unit vector
   (y' polarisation, y' perpendicular to the plane of offset) in its own
   frame,
     (-(1 - cos t) sin p cos p, 1 - sin^2 p (1 - cos t), -sin t sin p),
   times cos^8(t)/r; reflected as E_r = 2 (n.E) n - E with n along (z - u),
   u the ray from the focus. The co-polar efficiency is
     |int int E_r.y dA|^2 / (pi D^2/4 . 2 pi / 17)
   over the circle by Gauss-Legendre quadrature in x and then y.

3. The directivity of an in-phase aperture of 10 by 8 wavelengths (cosine
   across the 10) with the Huygens element, 4 pi |F(0)|^2 over the power of
   the closed-form F over the sphere by a two-dimensional Gauss-Legendre and
   midpoint quadrature.

4. A Cassegrain dish's hyperboloid: eccentricity e = (M + 1)/(M - 1); the
   distance 2c between its foci is the root at which the point P seen from
   the main focus F1 at the main half-angle theta0 with |PF2| - |PF1| = 2c/e
   lies Ds/2 off the axis (Brent's method), the vertex c - c/e from F1.

Run: /usr/bin/python3 tests/reference/aperture_dish.py
     (horns: ... aperture_dish.py horns < lines of "A B slant_h slant_e wl F/D [d]",
     d a feed place held fixed: the built horn of `zolv dish --band`)
src/dish/offset_dish_test.cc and tests/dish_command_test.cc hold the
figures it prints.
"""
import numpy as np
from numpy.polynomial.legendre import leggauss
from scipy.optimize import brentq, minimize_scalar


def gl(a, b, n):
    x, w = leggauss(n)
    return 0.5 * (b - a) * x + 0.5 * (b + a), 0.5 * (b - a) * w


def side_integral(d, slant, wl, cosine, u):
    k = 2 * np.pi / wl
    apex = np.sqrt(max(slant ** 2 - (d / 2) ** 2, 0.0))
    x, w = gl(-d / 2, d / 2, 400)
    field = (np.cos(np.pi * x / d) if cosine else np.ones_like(x)) * np.exp(
        -1j * k * (np.sqrt(x ** 2 + apex ** 2) - apex))
    return np.exp(1j * k * np.outer(u, x)) @ (w * field)


def horn_field(horn, t, p):
    a, b, lh, le, wl = horn
    st = np.sin(t)
    u = (st * np.cos(p)).ravel()
    v = (st * np.sin(p)).ravel()
    f = side_integral(a, lh, wl, True, u) * side_integral(b, le, wl, False, v)
    return ((1 + np.cos(t)) / 2).ravel() * f


def horn_efficiency(horn, f_over_d, fixed=None):
    wl = horn[4]
    k = 2 * np.pi / wl
    t0 = 2 * np.arctan(1 / (4 * f_over_d))
    # Power over the sphere.
    tt, wt = gl(0, np.pi, 600)
    pp = np.arange(360) * 2 * np.pi / 360
    T, Pp = np.meshgrid(tt, pp, indexing="ij")
    power = np.sum((np.abs(horn_field(horn, T, Pp)) ** 2).reshape(T.shape)
                   * (wt * np.sin(tt))[:, None]) * (2 * np.pi / 360)
    tc, wc = gl(0, t0, 200)
    T, Pp = np.meshgrid(tc, pp, indexing="ij")
    cap = horn_field(horn, T, Pp).reshape(T.shape)
    ring = cap.sum(axis=1) * (2 * np.pi / 360)  # int over phi

    def e_ap(d):
        s = np.sum(ring * np.exp(1j * k * d * np.cos(tc)) * np.tan(tc / 2) * wc)
        return abs(s) ** 2 / np.tan(t0 / 2) ** 2 / (np.pi * power)

    axis = abs(horn_field(horn, np.zeros(1), np.zeros(1))[0]) ** 2
    dbi = 10 * np.log10(4 * np.pi * axis / power)
    if fixed is not None:
        return e_ap(fixed), fixed, dbi
    ds = np.linspace(-300, 300, 12001)
    best = ds[np.argmax([e_ap(d) for d in ds])]
    r = minimize_scalar(lambda d: -e_ap(d), bounds=(best - 0.1, best + 0.1), method="bounded",
                        options={"xatol": 1e-6})
    return e_ap(r.x), r.x, dbi


def offset_efficiency(f, diameter, h, q=8, tilted=True):
    radius = diameter / 2
    centre = h + radius
    upper = 2 * np.arctan((h + diameter) / (2 * f))
    lower = 2 * np.arctan(h / (2 * f))
    psi = (upper + lower) / 2 if tilted else 0.0
    # The feed's frame: z' towards the dish, x' in the plane of offset.
    ez = np.array([np.sin(psi), 0, -np.cos(psi)])
    ex = np.array([np.cos(psi), 0, np.sin(psi)])
    ey = np.cross(ez, ex)
    xs, wx = gl(-radius, radius, 300)
    total = 0j
    cross = 0.0
    copol = 0.0
    for xi, wxi in zip(xs, wx):
        half = np.sqrt(radius ** 2 - xi ** 2)
        ys, wy = gl(-half, half, 300)
        x = centre + xi
        y = ys
        z = (x ** 2 + y ** 2) / (4 * f) - f
        P = np.stack([np.full_like(y, x), y, z], axis=1)
        r = np.linalg.norm(P, axis=1)
        u = P / r[:, None]
        lx, ly, lz = u @ ex, u @ ey, u @ ez
        t = np.arccos(np.clip(lz, -1, 1))
        p = np.arctan2(ly, lx)
        c = np.array([-(1 - np.cos(t)) * np.sin(p) * np.cos(p),
                      1 - np.sin(p) ** 2 * (1 - np.cos(t)),
                      -np.sin(t) * np.sin(p)])
        amp = np.where(t < np.pi / 2, np.cos(t) ** q, 0.0) / r
        E = (c[0][:, None] * ex + c[1][:, None] * ey + c[2][:, None] * ez) * amp[:, None]
        n = np.array([0, 0, 1.0]) - u
        n /= np.linalg.norm(n, axis=1)[:, None]
        Er = 2 * np.sum(n * E, axis=1)[:, None] * n - E
        total += np.sum(Er[:, 1] * wy) * wxi
        copol += np.sum(np.abs(Er[:, 1]) ** 2 * wy) * wxi
        cross += np.sum(np.abs(Er[:, 0]) ** 2 * wy) * wxi
    feed_power = 2 * np.pi / (2 * q + 1)
    return abs(total) ** 2 / (np.pi * radius ** 2 * feed_power), copol / (copol + cross)


def prime_cos_q(f_over_d, q=8):
    t0 = 2 * np.arctan(1 / (4 * f_over_d))
    t, w = gl(0, t0, 400)
    s = np.sum(np.cos(t) ** q * np.tan(t / 2) * w)
    return abs(2 * np.pi * s) ** 2 / np.tan(t0 / 2) ** 2 / (np.pi * 2 * np.pi / (2 * q + 1))


def in_phase_directivity(a, b):
    x, w = leggauss(3000)
    t = (x + 1) * np.pi / 2
    wt = w * np.pi / 2
    p = (np.arange(720) + 0.5) * 2 * np.pi / 720
    T, P = np.meshgrid(t, p, indexing="ij")
    u = np.sin(T) * np.cos(P)
    v = np.sin(T) * np.sin(P)
    f = (1 + np.cos(T)) / 2 * np.cos(np.pi * a * u) / (1 - (2 * a * u) ** 2) * np.sinc(b * v)
    total = np.sum(np.abs(f) ** 2 * (wt * np.sin(t))[:, None]) * 2 * np.pi / 720
    return 10 * np.log10(4 * np.pi / total)


def cassegrain(f_over_d, diameter, m, sub):
    t0 = 2 * np.arctan(1 / (4 * f_over_d))
    e = (m + 1) / (m - 1)

    def off_axis(c):
        a = c / e
        r = brentq(lambda r: np.hypot(r * np.sin(t0), 2 * c - r * np.cos(t0)) - r - 2 * a,
                   1e-9, 1e6)
        return r * np.sin(t0) - sub / 2

    c = brentq(off_axis, 1e-3, 1e4)
    return e, 2 * c, c - c / e, f_over_d * diameter - 2 * c


if __name__ == "__main__":
    import json
    import sys
    if len(sys.argv) > 1:
        # Horns as `A B slant_h slant_e wl f_over_d [d]` lines on standard
        # input; with d, the feed's aperture is held there (a built feed at
        # another wavelength) instead of sought.
        for line in sys.stdin:
            v = [float(x) for x in line.split()]
            a, b, lh, le, wl, fd = v[:6]
            e, d, dbi = horn_efficiency((a, b, lh, le, wl), fd, v[6] if len(v) > 6 else None)
            print(json.dumps({"e_ap": round(e, 4), "feed_cm": round(d, 3),
                              "directivity_dbi": round(dbi, 3)}))
        sys.exit(0)
    print("offset cos^8, F/D 0.6, D 100, h 10: e_ap %.4f e_pol %.4f" %
          offset_efficiency(60.0, 100.0, 10.0))
    print("offset cos^8, h = -D/2 (prime focus):  e_ap %.4f e_pol %.4f" %
          offset_efficiency(60.0, 100.0, -50.0))
    print("prime focus cos^8, F/D 0.6, scalar form: e_ap %.4f" % prime_cos_q(0.6))
    print("in-phase 10 x 8 wavelengths, Huygens element: %.3f dBi" % in_phase_directivity(10, 8))
    print("Cassegrain F/D 0.4, D 200, M 3, Ds 20: e %.4f, foci %.4f cm apart, vertex %.4f cm "
          "from F1, feed %.4f cm in front of the main vertex" % cassegrain(0.4, 200.0, 3.0, 20.0))
