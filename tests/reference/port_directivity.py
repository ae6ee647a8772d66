#!/usr/bin/python3
"""The directivity of a kept full-wave run two ways, written apart from the
program as a check of `zolv verify` (Debian's python3-numpy and python3-h5py):

  from the sphere:  D = 4 pi r^2 P(0) / P_sphere, P_sphere the radiated power
                    density integrated over the whole sphere (the quarter of
                    sphere.h5, theta 0..180, phi 0..90, by the trapezoid rule,
                    times four);
  from the port:    D = 4 pi r^2 P(0) / P_port, P_port = Re(U conj(I)) / 2 the
                    power the port delivers (incident less reflected), U and
                    I the spectra 2 dt sum v(t) exp(-j w t) of the port's
                    voltage and current as the engine wrote them;

P(0) the power density on the axis (cuts.h5), P_rad = |E|^2 / (2 Z0) at r.

Run: /usr/bin/python3 tests/reference/port_directivity.py FOLDER [FOLDER ...]
with FOLDER a run kept by `zolv verify --keep FOLDER` (one of today's runs,
which computed the sphere as well).
"""
import sys

import h5py
import numpy as np


def spectrum(path, f):
    data = np.loadtxt(path, comments="%")
    t, v = data[:, 0], data[:, 1]
    return 2 * (t[1] - t[0]) * np.sum(v * np.exp(-2j * np.pi * f * t))


def sphere_power(path, k):
    with h5py.File(path, "r") as h:
        theta = h["/Mesh/theta"][:]
        phi = h["/Mesh/phi"][:]
        r = h["/Mesh/r"][0]
        p = h["/nf2ff/P_rad/FD/f%d" % k][:]  # [phi][theta]
    inner = np.trapz(p * np.sin(theta)[None, :], theta, axis=1)
    return 4 * np.trapz(inner, phi) * r * r, r


def axis_density(path, k):
    with h5py.File(path, "r") as h:
        return h["/nf2ff/P_rad/FD/f%d" % k][0, 0], h["/Mesh/r"][0]


def frequencies(folder):
    with open(folder + "/cuts.xml") as x:
        text = x.read()
    at = text.index('freq="') + 6
    return [float(f) for f in text[at:text.index('"', at)].split(",")]


def main():
    for folder in sys.argv[1:]:
        freqs = frequencies(folder)
        for k, f in enumerate(freqs):
            total, r = sphere_power(folder + "/sphere.h5", k)
            p0, r0 = axis_density(folder + "/cuts.h5", k)
            u = spectrum(folder + "/port_ut_0", f)
            i = spectrum(folder + "/port_it_0", f)
            port = 0.5 * (u * np.conj(i)).real
            d_sphere = 10 * np.log10(4 * np.pi * r0 * r0 * p0 / total)
            d_port = 10 * np.log10(4 * np.pi * r0 * r0 * p0 / port)
            print("%s %.3f GHz: sphere %.3f dBi, port %.3f dBi, power ratio sphere/port %.5f"
                  % (folder, f / 1e9, d_sphere, d_port, total / port))


main()
