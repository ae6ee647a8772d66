#!/usr/bin/python3
"""The directivity of a kept `zolv verify` run, recomputed apart from the
program (Debian's python3-numpy and python3-h5py, and nf2ff on PATH):

  D = 4 pi r^2 P(0) / P_sphere,

P(0) the most power density of the cuts (cuts.h5: on the axis), P_sphere the
power density P_rad = |E|^2 / (2 Z0) summed over the whole sphere: four times
the quarter theta 0..180, phi 0..90 that the horn's two planes of symmetry
leave. Three sums:

  - the run's own directions (sphere.h5), with numpy's Gauss-Legendre
    weights in cos(theta) and the trapezoid rule in phi: against the run's
    JSON, a check of the program's weights and sum;
  - nf2ff run again here on the run's near-field dumps on twice as many
    directions each way: the quadrature error of the run's grid;
  - nf2ff on the grid of earlier versions, theta every 2 and phi every 3
    degrees, by the trapezoid rule: how far the figure moved.

Run: /usr/bin/python3 tests/reference/sphere_directivity.py FOLDER RESULT.json
with FOLDER kept by --keep and RESULT.json the run's --format json output. It
writes its own far-field files (check_*.xml, check_*.h5) into FOLDER.
"""
import json
import re
import subprocess
import sys

import h5py
import numpy as np


def densities(path, k=0):
    with h5py.File(path, "r") as h:
        return (h["/Mesh/theta"][:], h["/Mesh/phi"][:], h["/Mesh/r"][0],
                h["/nf2ff/P_rad/FD/f%d" % k][:])  # [phi][theta]


def trapezoid_weights(x):
    w = np.zeros(len(x))
    w[:-1] += np.diff(x) / 2
    w[1:] += np.diff(x) / 2
    return w


def gauss_sum(theta, phi, p):
    x, w = np.polynomial.legendre.leggauss(len(theta))
    assert np.allclose(np.sort(np.arccos(x)), theta, atol=1e-5), "not Gauss-Legendre nodes"
    wt = w[np.argsort(np.arccos(x))]
    return 4 * np.sum(p * wt[None, :] * trapezoid_weights(phi)[:, None])


def trapezoid_sum(theta, phi, p):
    inner = np.sum(p * (np.sin(theta) * trapezoid_weights(theta))[None, :], axis=1)
    return 4 * np.sum(inner * trapezoid_weights(phi))


def far_field(folder, name, theta, phi):
    with open(folder + "/sphere.xml") as f:
        xml = f.read()
    xml = re.sub(r"<theta>.*?</theta>", "<theta>%s</theta>" % ",".join("%.12g" % t for t in theta),
                 xml, flags=re.S)
    xml = re.sub(r"<phi>.*?</phi>", "<phi>%s</phi>" % ",".join("%.12g" % p for p in phi), xml,
                 flags=re.S)
    xml = re.sub(r'Outfile="[^"]*"', 'Outfile="%s.h5"' % name, xml)
    with open("%s/%s.xml" % (folder, name), "w") as f:
        f.write(xml)
    subprocess.run(["nf2ff", name + ".xml"], cwd=folder, check=True, stdout=subprocess.DEVNULL)
    return densities("%s/%s.h5" % (folder, name))


def main():
    folder, result = sys.argv[1:3]
    with open(result) as f:
        run_dbi = json.load(f)["directivity_dbi"]
    _, _, rc, pc = densities(folder + "/cuts.h5")
    peak = 4 * np.pi * rc * rc * pc.max()

    def dbi(power, r):
        return 10 * np.log10(peak / (power * r * r))

    theta, phi, r, p = densities(folder + "/sphere.h5")
    own = dbi(gauss_sum(theta, phi, p), r)
    n, m = len(theta), len(phi) - 1
    x, _ = np.polynomial.legendre.leggauss(2 * n)
    fine = far_field(folder, "check_fine", np.sort(np.arccos(x)),
                     np.linspace(0, np.pi / 2, 2 * m + 1))
    fine_dbi = dbi(gauss_sum(fine[0], fine[1], fine[3]), fine[2])
    old = far_field(folder, "check_old", np.radians(np.arange(0, 181, 2.0)),
                    np.radians(np.arange(0, 91, 3.0)))
    old_dbi = dbi(trapezoid_sum(old[0], old[1], old[3]), old[2])
    print("%s: run %.4f dBi; its %d x %d directions summed here %.4f dBi (%+.1e); on %d x %d "
          "%.4f dBi (quadrature error %+.1e dB); earlier 91 x 31 grid %.4f dBi (%+.4f dB)"
          % (folder, run_dbi, n, m + 1, own, own - run_dbi, 2 * n, 2 * m + 1, fine_dbi,
             own - fine_dbi, old_dbi, run_dbi - old_dbi))


main()
