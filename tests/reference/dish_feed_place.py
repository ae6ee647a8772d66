#!/usr/bin/python3
"""Where the chosen feed of `zolv dish` sits, and when a paraboloid is too
shallow to be a dish, by plain vector geometry written apart from the program
(no packages beyond Python's own).

The parent paraboloid z = x^2 / (4 F) has its vertex at the origin and its
focus at (0, F). An offset dish spans x = h to h + D. The feed's axis points
from the focus along the bisector of the unit vectors towards the two rim
points; its aperture lies d along that axis from the focus. A prime-focus dish
is the case h = -D/2. A dish is shallower than wl/16 when its rim lies less
than that above the vertex: (D/2)^2 / (4 F) < wl / 16.

Run: /usr/bin/python3 tests/reference/dish_feed_place.py
It prints the place of the aperture for the dishes of the table below, with
the feed distance `zolv dish --format json` gave, beside the table's figures;
and the largest F/D that keeps a 60 cm dish a dish at 10.4 GHz.
"""
import math


def place(f_over_d, diameter, h, d):
    f = f_over_d * diameter
    focus = (0.0, f)
    units = []
    for x in (h, h + diameter):
        rim = (x, x * x / (4 * f))
        v = (rim[0] - focus[0], rim[1] - focus[1])
        n = math.hypot(*v)
        units.append((v[0] / n, v[1] / n))
    axis = (units[0][0] + units[1][0], units[0][1] + units[1][1])
    n = math.hypot(*axis)
    axis = (axis[0] / n, axis[1] / n)
    tilt = math.degrees(math.atan2(abs(axis[0]), -axis[1]))
    return focus[1] + d * axis[1], focus[0] + d * axis[0], tilt


# F/D, D (cm), h (cm; None for prime focus), feed distance (cm) from the JSON,
# and the figures the table printed: height above the vertex, off the axis, tilt.
CASES = [
    (0.6, 100, 10, 0.54331124, (59.63, 0.40, 47.27)),
    (0.45, 60, None, 0.19, (26.81, 0.0, 0.0)),
]

worst = 0.0
for fd, dia, h, d, printed in CASES:
    z, x, tilt = place(fd, dia, -dia / 2 if h is None else h, d)
    print("F/D %g D %g h %s: %.4f cm above the vertex, %.4f cm off the axis, tilt %.4f deg;"
          " the table: %s" % (fd, dia, h, z, abs(x), tilt, printed))
    for mine, theirs in zip((z, abs(x), tilt), printed):
        worst = max(worst, abs(round(mine, 2) - theirs))
print("largest difference at the table's two decimals: %.3f" % worst)

wl = 30 / 10.4
dia = 60
# Bisect the F/D at which the rim rises wl/16 above the vertex.
lo, hi = 0.1, 1e6
for _ in range(200):
    mid = math.sqrt(lo * hi)
    if (dia / 2) ** 2 / (4 * mid * dia) < wl / 16:
        hi = mid
    else:
        lo = mid
print("60 cm at 10.4 GHz stays a dish up to F/D %.3f (the program: 20.8)" % lo)
