#!/usr/bin/python3
"""The engine's speed by thread count and its steps by end criterion, fitted
apart from the program from the measured runs (doc/convergence.md, "Threads"
and "End criterion"; Debian's python3-numpy and python3-scipy).

Speed: each thread count's runs of a fixed number of steps on four models,
step time = fixed + cells / rate by least squares, and the set-up (wall time
less the engine's own time of its steps) per cell through the origin. The
program's table (src/verify/engine_progress.cc, kEngineSpeeds) rounds these;
the script prints how far the table lies from every run.

End criterion: the five horns' runs slowed to stop just past -50, -40 and
-30 dB. With P the pulse's share and R the rest of the plan at -50 dB (the
program's own plan of these horns, given below), the steps to a level E are
P + R (E / -50)^q; q is fitted to the ratios of each horn's steps to its
-50 dB run's, which hold no error of the plan's size.

Run: /usr/bin/python3 tests/reference/engine_fit.py
"""
import numpy as np
from scipy.optimize import minimize_scalar

CELLS = {"feed": 311584, "readme": 914550, "mid": 1724112, "big": 6173635}

# model, threads, steps, wall s, engine s (openEMS's "Time for ... iterations")
RUNS = [
    ("feed", 1, 3000, 5.44, 4.96), ("feed", 2, 3000, 6.23, 5.79),
    ("feed", 3, 3000, 6.44, 6.05), ("feed", 4, 3000, 6.45, 6.05),
    ("feed", 2, 3000, 6.15, 5.73), ("feed", 1, 3000, 5.57, 5.09),
    ("feed", 4, 3000, 6.70, 6.32),
    ("readme", 1, 2000, 12.69, 10.97), ("readme", 2, 2000, 8.82, 7.55),
    ("readme", 3, 2000, 7.41, 6.22), ("readme", 4, 2000, 7.26, 6.19),
    ("mid", 1, 1200, 16.76, 12.85), ("mid", 2, 1200, 10.96, 7.95),
    ("mid", 3, 1200, 8.70, 6.26), ("mid", 4, 1200, 7.58, 5.33),
    ("mid", 4, 1200, 7.92, 5.68), ("mid", 3, 1200, 8.34, 5.96),
    ("big", 1, 300, 27.32, 10.63), ("big", 2, 300, 17.55, 6.11),
    ("big", 3, 300, 14.63, 4.55), ("big", 4, 300, 13.42, 4.80),  # the odd one
    ("big", 4, 400, 13.31, 4.71), ("big", 3, 400, 15.66, 5.61),
    ("big", 2, 400, 19.58, 8.10),
]

# The run 26 % slower than its repeat, left out of the fit.
ODD = ("big", 4, 300)

# The program's table: fixed s a step, cells a second, set-up s a cell.
TABLE = {1: (0.15e-3, 174e6, 2.7e-6), 2: (1.0e-3, 319e6, 1.9e-6),
         3: (1.3e-3, 464e6, 1.6e-6), 4: (1.55e-3, 600e6, 1.4e-6)}

# horn: pulse share and rest of the plan at -50 dB (steps), then the slowed
# runs' (level stopped at, steps).
SLOWED = {
    "t10-h60-e50-s0.2": (662.7, 426.3, [(-53.94, 1080), (-43.38, 966), (-42.02, 960)]),
    "t10-h40-e40-s0.3": (660.1, 699.4, [(-50.58, 1300), (-44.39, 1224), (-31.36, 1086)]),
    "t10-h30-e20-s0.2": (657.8, 907.1, [(-50.45, 1600), (-43.45, 1434), (-32.95, 1290)]),
    "t15-h30-e20-s0.1": (657.8, 1893.2, [(-50.62, 2862), (-40.57, 2250), (-31.65, 2050)]),
    "t10-h30-e20-s0.5": (865.1, 4588.4, [(-50.19, 5072), (-42.53, 4504), (-30.14, 3456)]),
}


def speeds():
    worst = 0.0
    for n in sorted({r[1] for r in RUNS}):
        rows = [r for r in RUNS if r[1] == n]
        fitted = [r for r in rows if r[:3] != ODD]
        cells_fit = np.array([CELLS[r[0]] for r in fitted], dtype=float)
        step_fit = np.array([r[4] / r[2] for r in fitted])
        cells = np.array([CELLS[r[0]] for r in rows], dtype=float)
        step = np.array([r[4] / r[2] for r in rows])
        setup = np.array([r[3] - r[4] for r in rows])
        a = np.vstack([np.ones_like(cells_fit), cells_fit]).T
        (fixed, per_cell), *_ = np.linalg.lstsq(a, step_fit, rcond=None)
        setup_per_cell = float(np.dot(cells, setup) / np.dot(cells, cells))
        f, rate, s = TABLE[n]
        off = (f + cells / rate) / step - 1
        print(f"{n} threads: fit {fixed * 1e3:.2f} ms + {1 / per_cell / 1e6:.0f} M cells/s, "
              f"set-up {setup_per_cell * 1e6:.2f} us/cell; table from the runs "
              f"{', '.join(f'{r[0]} {o * 100:+.0f}%' for r, o in zip(rows, off))}")
        worst = max(worst, *(abs(o) for r, o in zip(rows, off)
                             if (r[0] != "feed" or n != 1) and r[:3] != ODD))
    print(f"largest step-time miss but the smallest model on one thread and the odd run: "
          f"{worst * 100:.0f} %")


def end_criterion():
    def plan(horn, level, q):
        pulse, rest, _ = SLOWED[horn]
        return pulse + rest * (level / -50) ** q

    def misfit(q):
        total = 0.0
        for horn, (_, _, runs) in SLOWED.items():
            base_level, base_steps = runs[0]
            for level, steps in runs[1:]:
                total += np.log(plan(horn, level, q) / plan(horn, base_level, q) /
                                (steps / base_steps)) ** 2
        return total

    q = minimize_scalar(misfit, bounds=(0, 3), method="bounded").x
    print(f"end criterion: power {q:.3f}")
    for horn, (_, _, runs) in SLOWED.items():
        print(f"  {horn}: " + ", ".join(
            f"{level:.1f} dB {steps} steps, plan {(plan(horn, level, 1.0) / steps - 1) * 100:+.1f} %"
            for level, steps in runs))


speeds()
end_criterion()
