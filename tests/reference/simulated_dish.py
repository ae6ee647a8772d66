#!/usr/bin/python3
"""The prime-focus dish of a simulated horn, from the cut file of its run and
the run's directivity, written apart from the program as a check of `zolv dish
--verify` (no packages beyond Python's own).

The cut file is the one `zolv verify --cut FILE` writes: the H (phi 0), 45
degree and E (phi 90) planes from 0 to 90 degrees, each line Re(co) Im(co)
Re(cx) Im(cx), the phase referred to the aperture centre, 1 on the axis. The
feed is symmetric about both planes, so its integrals over phi are those over
a quarter, taken by the trapezoid rule on the three cuts (weights 1/4, 1/2,
1/4 of 2 pi). The power over
the whole sphere is not the cuts' (they stop at 90 degrees) but the run's own:
P = 4 pi / D, D the directivity as a ratio, the field 1 on the axis. With the
feed's aperture a distance d towards the dish, over the cap t <= t0:
  e_ap = cot^2(t0/2) |int int F_co exp(j k d cos t) tan(t/2) dt dp|^2 / (pi P)
  e_sp = int int (|F_co|^2 + |F_cx|^2) sin t dt dp / P
by the trapezoid rule on the cuts' own angles in t, the last step ending at
t0 (the field linear within it).

Run: /usr/bin/python3 tests/reference/simulated_dish.py CUT_FILE DIRECTIVITY_DBI
       F_OVER_D FREQ_GHZ D1 [D2 ...]
It prints e_ap and e_sp with the feed d cm towards the dish, for the values of
d given (`zolv dish --verify --format json` gives the two it used, in
full_wave.simulated and full_wave.simulated_at_predicted_place).

The README's dish (F/D 0.45, D 60 cm, 10.4 GHz, WR90; the chosen 12 dB horn of
S = 0.1 on lambda/30, directivity 10.6574 dBi): e_ap 0.701765 with the feed
0.31708 cm towards the dish and 0.701392 at 0.23697 cm, e_sp 0.891808, where
the program gave 0.701777, 0.701404 and 0.891817.
"""
import cmath
import math
import sys


def read_cuts(path):
    cuts = {}
    with open(path) as f:
        lines = [l for l in f.read().splitlines() if l.strip()]
    i = 0
    while i < len(lines):
        start, step, count, phi = (float(v) for v in lines[i + 1].split()[:4])
        rows = [[float(v) for v in l.split()] for l in lines[i + 2:i + 2 + int(count)]]
        cuts[round(phi)] = (start, step,
                            [complex(r[0], r[1]) for r in rows],
                            [complex(r[2], r[3]) for r in rows])
        i += 2 + int(count)
    return cuts


def main():
    path, d_dbi, f_over_d, freq_ghz = sys.argv[1:5]
    places = [float(v) for v in sys.argv[5:]] or [0.0]
    cuts = read_cuts(path)
    start, step, co0, _ = cuts[0]
    theta = [math.radians(start + step * k) for k in range(len(co0))]
    total = 4 * math.pi / 10 ** (float(d_dbi) / 10)
    t0 = 2 * math.atan(1 / (4 * float(f_over_d)))
    wl = 30 / float(freq_ghz)  # cm; the designs take light as 30 cm/ns
    kwave = 2 * math.pi / wl
    weights = {0: 0.25, 45: 0.5, 90: 0.25}
    # The phi integrals at each angle, then the cap up to t0 with the last
    # step cut there.
    co_int = [2 * math.pi * sum(w * cuts[p][2][k] for p, w in weights.items())
              for k in range(len(theta))]
    power_int = [2 * math.pi * sum(w * (abs(cuts[p][2][k]) ** 2 + abs(cuts[p][3][k]) ** 2)
                                   for p, w in weights.items())
                 for k in range(len(theta))]
    last = max(k for k, t in enumerate(theta) if t <= t0)
    if theta[last] < t0:
        f = (t0 - theta[last]) / (theta[last + 1] - theta[last])
        edge_co = co_int[last] + f * (co_int[last + 1] - co_int[last])
        edge_power = power_int[last] + f * (power_int[last + 1] - power_int[last])
        cap_theta = theta[:last + 1] + [t0]
        co_int = co_int[:last + 1] + [edge_co]
        power_int = power_int[:last + 1] + [edge_power]
    else:
        cap_theta = theta[:last + 1]
        co_int = co_int[:last + 1]
        power_int = power_int[:last + 1]

    def trapezoid(values, weight):
        s = 0
        for i in range(len(cap_theta) - 1):
            a, b = cap_theta[i], cap_theta[i + 1]
            s += (values[i] * weight(a) + values[i + 1] * weight(b)) / 2 * (b - a)
        return s
    spill = trapezoid(power_int, math.sin) / total
    print("edge angle %.5f deg; P = %.6f" % (math.degrees(t0), total))
    for d in places:
        turned = [c * cmath.exp(1j * kwave * d * math.cos(t)) for c, t in zip(co_int, cap_theta)]
        integral = trapezoid(turned, lambda t: math.tan(t / 2))
        e_ap = abs(integral) ** 2 / math.tan(t0 / 2) ** 2 / (math.pi * total)
        print("d = %.8f cm: e_ap %.6f  e_sp %.6f" % (d, e_ap, spill))


if __name__ == "__main__":
    main()
