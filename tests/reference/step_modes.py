#!/usr/bin/python3
"""Mode matching of a step in circular guide, from radius r1 to r2 > r1, written
apart from the program as a check of its step (Debian's python3-numpy and
python3-scipy).

The TE1n and TM1n modes of one azimuthal order, y-polarised, each of Ey 1/2 on
the axis (the aperture model's TE11 and TM11 of circular_pattern.py):
  TE, u = x'n rho / a:  E_rho = J1(u) / u sin p,  E_phi = J1'(u) cos p
  TM, u = xn rho / a:   E_rho = J1'(u) sin p,     E_phi = J1(u) / u cos p
Their wave admittances over free space's: beta / k (TE), k / beta (TM), with
beta = -j |beta| below cut-off (exp(j w t - j beta z)). A unit TE11 arrives in
the narrow guide; unknowns: the reflected amplitudes R (narrow guide) and the
forward ones T (wide guide), solved as one system of both conditions:
  E tested on each wide mode over the wide face (zero on the step's metal):
      T_k <e2_k, e2_k> - sum_j R_j <e1_j, e2_k>_r1 = <e1_0, e2_k>_r1
  H tested on each narrow mode over the narrow face:
      Y1_j R_j <e1_j, e1_j> + sum_n Y2_n T_n <e1_j, e2_n>_r1 = Y1_0 <e1_0, e1_0> delta_j0
The inner products are radial Gauss-Legendre quadratures of the fields
themselves (the angle's integral, pi for every pair, cancels), not the
closed forms. N1 modes in the narrow guide, N1 r2 / r1 in the wide one.

Prints, for the two steps of the dual-mode horns at 10.4 GHz and the cases
src/analysis/circular_modes_test.cc holds the program to, the forward TM11 / TE11
(magnitude and phase), the forward TE11 and the reflected TE11, with the
power balance (1 for a lossless step) and the convergence in N1.
"""
import numpy as np
from scipy.special import jv, jvp, jn_zeros, jnp_zeros

C = 29.9792458  # cm GHz


def modes(n):
    roots = [(x, False) for x in jnp_zeros(1, n)] + [(x, True) for x in jn_zeros(1, n)]
    return sorted(roots)[:n]


def parts(mode, radius, rho):
    x, tm = mode
    u = x * rho / radius
    a, b = jv(1, u) / u, jvp(1, u)
    return (b, a) if tm else (a, b)


def inner(fs, rf, gs, rg, rho, w):
    """<f, g> over the quadrature's span for every pair of fs and gs."""
    f = np.array([parts(m, rf, rho) for m in fs])
    g = np.array([parts(m, rg, rho) for m in gs])
    return np.einsum("iq,jq->ij", f[:, 0] * w * rho, g[:, 0]) + np.einsum("iq,jq->ij", f[:, 1] * w * rho, g[:, 1])


def admittance(mode, radius, k):
    x, tm = mode
    beta = np.sqrt(complex(k * k - (x / radius) ** 2))
    beta = beta.real - 1j * abs(beta.imag)
    return k / beta if tm else beta / k


def step(r1, r2, freq_ghz, n1=40, n_quad=1200):
    k = 2 * np.pi * freq_ghz / C
    n2 = max(2, int(round(n1 * r2 / r1)))
    m1, m2 = modes(n1), modes(n2)
    t, w = np.polynomial.legendre.leggauss(n_quad)

    def grid(upto):
        return upto * (t + 1) / 2, w * upto / 2
    g1, g2 = grid(r1), grid(r2)
    M = inner(m1, r1, m2, r2, *g1)
    P1 = np.diag(inner(m1, r1, m1, r1, *g1))
    P2 = np.diag(inner(m2, r2, m2, r2, *g2))
    Y1 = np.array([admittance(f, r1, k) for f in m1])
    Y2 = np.array([admittance(g, r2, k) for g in m2])
    A = np.zeros((n1 + n2, n1 + n2), complex)
    b = np.zeros(n1 + n2, complex)
    A[:n2, :n1] = -M.T
    A[:n2, n1:] = np.diag(P2)
    b[:n2] = M[0]
    A[n2:, :n1] = np.diag(Y1 * P1)
    A[n2:, n1:] = M * Y2
    b[n2] = Y1[0] * P1[0]
    x = np.linalg.solve(A, b)
    R, T = x[:n1], x[n1:]
    balance = (np.sum(np.abs(R) ** 2 * (Y1 * P1).real) + np.sum(np.abs(T) ** 2 * (Y2 * P2).real)) \
        / (Y1[0] * P1[0]).real
    return T[0], T[1], R[0], balance


def projection(r1, r2):
    """The narrow TE11's field alone on the wide TE11 and TM11: the step as the
    program sized it before, reflections and the other modes left out."""
    m2 = modes(2)
    t, w = np.polynomial.legendre.leggauss(400)
    M = inner(modes(1), r1, m2, r2, r1 * (t + 1) / 2, w * r1 / 2)[0]
    P2 = np.diag(inner(m2, r2, m2, r2, r2 * (t + 1) / 2, w * r2 / 2))
    return (M[1] / P2[1]) / (M[0] / P2[0])


# The cases of the C++ test (radii in cm, frequency in GHz): first the steps of
# the dual-mode horns of 20 and 55 degrees (`zolv design --family dual-mode
# --taper 12 --h-angle 20 / 55 --freq 10.4 --guide-diameter 2.0`) as the
# projection on the step's face sized them, whose runs in openEMS gave a
# forward TM11 / TE11 of 0.58 and 0.63.
STEPS = [(1.5624907329394047, 2.1019493753227203, 10.4), (1.4092273030354274, 1.9050698673225859, 10.4),
         (1.25, 2.5, 10.4), (1.75, 2.5, 10.4), (1.0, 1.3, 14.0)]


def main():
    for r1, r2, f in STEPS:
        te, tm, refl, bal = step(r1, r2, f)
        ratio = tm / te
        print("r1 %.5f r2 %.5f %.1f GHz: TM11/TE11 %.6f at %+.4f deg  TE11 %.6f%+.6fj  "
              "reflected %.6f%+.6fj  power %.8f  (projection %.4f)" %
              (r1, r2, f, abs(ratio), np.degrees(np.angle(ratio)), te.real, te.imag, refl.real, refl.imag,
               bal, projection(r1, r2)))
    r1, r2, f = STEPS[0]
    for n1 in (5, 10, 20, 40, 80):
        te, tm, _, _ = step(r1, r2, f, n1)
        print("  N1 %3d: %.6f at %+.4f deg" % (n1, abs(tm / te), np.degrees(np.angle(tm / te))))


if __name__ == "__main__":
    main()
