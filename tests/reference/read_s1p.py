#!/usr/bin/python3
"""Reads back a Touchstone file that `zolv verify --s11` wrote, written apart
from the program (plain Python and Debian's python3-numpy), and compares it
with the run's own S11 two ways:

  - with S11 computed here from the port's voltage and current in the run's
    kept folder: the spectra sum v(t) exp(-j w t) of both, split into waves by
    the mode's wave impedance Z = Z0 / sqrt(1 - (fc / f)^2),
    S11 = (U - Z I) / (U + Z I); fc is TE10's c / 2a for a rectangular port,
    TE11's x'11 c / (2 pi r) for a round one (`verify --family`), the root
    x'11 scipy's and the radius the port's own bound in the model;
  - with the figures of the run's JSON: S11 in dB at F, and its worst from
    0.8 F to 1.2 F.

Run: /usr/bin/python3 tests/reference/read_s1p.py FILE.s1p FOLDER RESULT.json
with FOLDER kept by --keep and RESULT.json the run's --format json output.
"""
import json
import math
import sys

import numpy as np

C0 = 299792458.0
Z0 = 376.730313668


def read_s1p(path):
    """Frequencies (Hz) and complex S11 of a one-port Touchstone 1 file."""
    scale = {"HZ": 1.0, "KHZ": 1e3, "MHZ": 1e6, "GHZ": 1e9}
    unit, form, freqs, values = 1e9, "MA", [], []
    with open(path) as f:
        for line in f:
            line = line.split("!", 1)[0].strip()
            if not line:
                continue
            if line.startswith("#"):
                words = line[1:].upper().split()
                unit = next((scale[w] for w in words if w in scale), unit)
                form = next((w for w in words if w in ("RI", "MA", "DB")), form)
                continue
            f_, a, b = (float(x) for x in line.split()[:3])
            if form == "RI":
                s = complex(a, b)
            elif form == "MA":
                s = a * complex(math.cos(math.radians(b)), math.sin(math.radians(b)))
            else:
                s = 10 ** (a / 20) * complex(math.cos(math.radians(b)), math.sin(math.radians(b)))
            freqs.append(f_ * unit)
            values.append(s)
    return np.array(freqs), np.array(values)


def cutoff_hz(folder):
    """The port mode's cut-off, from the model's mode function."""
    with open(folder + "/horn.xml") as x:
        text = x.read()
    at = text.index('ModeFunctionY="')
    function = text[at:text.index('"', at + 15)]
    # A round port is zero outside x^2 + y^2 <= r^2 (1 + 1e-9), r in mm.
    bound = "if(x*x+y*y&lt;="
    if function.find(bound) >= 0:
        from scipy.special import jnp_zeros
        r2 = float(function[function.index(bound) + len(bound):].split(",", 1)[0])
        r = math.sqrt(r2 / (1 + 1e-9)) * 1e-3
        return jnp_zeros(1, 1)[0] * C0 / (2 * math.pi * r)
    # A rectangular one: sin(pi*(x--A/2)/A), A in mm.
    a = float(function.rsplit("/", 1)[1].rstrip(")")) * 1e-3
    return C0 / (2 * a)


def signal(path):
    data = np.loadtxt(path, comments="%")
    return data[:, 0], data[:, 1]


def main():
    s1p, folder, result = sys.argv[1:4]
    freqs, s11 = read_s1p(s1p)
    fc = cutoff_hz(folder)
    tu, u = signal(folder + "/port_ut_0")
    ti, i = signal(folder + "/port_it_0")
    worst = 0
    for f, s in zip(freqs, s11):
        w = 2 * math.pi * f
        uf = np.sum(u * np.exp(-1j * w * tu))
        if_ = np.sum(i * np.exp(-1j * w * ti))
        z = Z0 / math.sqrt(1 - (fc / f) ** 2)
        mine = (uf - z * if_) / (uf + z * if_)
        worst = max(worst, abs(mine - s))
    print("%d frequencies %.4f to %.4f GHz, cut-off %.4f GHz; largest |S11 read - S11 here| "
          "%.2e" % (len(freqs), freqs[0] / 1e9, freqs[-1] / 1e9, fc / 1e9, worst))
    with open(result) as r:
        j = json.load(r)
    # A horn of revolution's inputs are one caption: "10.4 GHz, guide ...".
    inputs = j["inputs"]
    f0 = (inputs["freq_ghz"] if isinstance(inputs, dict) else float(inputs.split()[0])) * 1e9
    k = int(np.argmin(abs(freqs - f0)))
    db = 20 * np.log10(abs(s11))
    band = (freqs >= 0.8 * f0 * (1 - 1e-9)) & (freqs <= 1.2 * f0 * (1 + 1e-9))
    kw = int(np.argmax(np.where(band, db, -1e9)))
    print("at %.4f GHz: file %.4f dB, JSON %.4f dB; worst in 0.8-1.2 F: file %.4f dB at %.4f "
          "GHz, JSON %.4f dB at %.4f GHz"
          % (freqs[k] / 1e9, db[k], j["s11_db"], db[kw], freqs[kw] / 1e9, j["s11_worst_db"],
             j.get("s11_worst_ghz", float("nan"))))


main()
