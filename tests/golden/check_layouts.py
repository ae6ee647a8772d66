#!/usr/bin/env python3
"""Checks the golden transcripts line by line against the record layouts.

usage: check_layouts.py tests/golden

Written from the layouts alone, not from the program: every line of both reports and of the console
must be one of the layouts (fields of the right width and form), the empty lines between report
records must be the layouts' own, the report headers and the closing line must be exact, each design
block must be shown on the console as in the report, each plane's printed S, D, alpha and R must
satisfy D/2 = R sin(alpha) and S WL = R (1 - cos alpha), the spillover level must be G - ET in the
design and Er + G in the analysis, and Lp must be Lp/R times R, all within the printed rounding.
"""
import math, re, sys, os

class L:
    """One line of a record layout: ints are blanks, ('F', w, d) an Fw.d field, ('A', rx) a letter."""
    def __init__(self, name, *items):
        self.name = name
        parts = []
        k = 0
        for it in items:
            if isinstance(it, int):
                parts.append(' ' * it)
            elif isinstance(it, tuple) and it[0] == 'F':
                w, d = it[1], it[2]
                # lookahead on a fixed-width field: match w chars and validate afterwards
                parts.append('(?P<f%d>.{%d})' % (k, w)); k += 1
                self.__dict__.setdefault('fields', []).append((w, d))
            elif isinstance(it, tuple) and it[0] == 'A':
                parts.append('(?P<a%d>%s)' % (k, it[1])); k += 1
            else:
                parts.append(re.escape(it))
        self.rx = re.compile('^' + ''.join(parts) + '$')
        self.fields = getattr(self, 'fields', [])

def field_ok(text, w, d):
    # Fw.d: w characters, right-aligned, d decimals, no 0 before the point, or w asterisks.
    if text == '*' * w:
        return True
    if len(text) != w:
        return False
    m = re.fullmatch(r' *(-?)(\d*)\.(\d{%d})' % d, text)
    if not m:
        return False
    if m.group(2).startswith('0'):
        return False
    return True

def Fw(w, d): return ('F', w, d)
HE = ('A', '[HE]')
he = ('A', '[he]')

TITLE_D = L('design title', 7, 'SMOOTH-WALLED PYRAMIDAL HORN DESIGN')
UNDER_D = L('design underline', 7, '-' * 35)
TITLE_A = L('analysis title', 7, 'SMOOTH-WALLED PYRAMIDAL HORN ANALYSIS')
UNDER_A = L('analysis underline', 7, '-' * 37)
GUIDE_T = L('guide title', 7, 'IMPUT WAVEGUIDE DIMENSIONS')
GUIDE = L('a and b', 7, 'a=', Fw(4, 2), 2, 'b=', Fw(4, 2))
MOD_T = L('modified title', 7, 'Modified angles THD,TED')
MOD = L('modified angles', 7, 'THDM=', Fw(6, 2), 5, 'TEDM=', Fw(6, 2))
ET = L('ET line', 5, 'Desired Edge Taper (+dB): ', Fw(6, 2))
THD = L('THD line', 5, 'H-plane angle for this ET (deg): ', Fw(6, 2))
TED = L('TED line', 5, 'E-plane angle for this ET (deg): ', Fw(6, 2))
FREQ = L('frequency line', 5, 'Frequency (GHz) : ', Fw(6, 2))
EMPTY = L('empty')
STARS = L('stars', 25, '*' * 30)
S_H = L('Sh', 10, 'Sh=', Fw(7, 4))
S_E = L('Se', 10, 'Se=', Fw(7, 4))
DIM_H = L('A line', 10, 'A=', Fw(7, 3), 'cm', 7, 'AlphaH=', Fw(5, 2), 'deg', 7, 'Rh=', Fw(7, 3), 'cm')
DIM_E = L('B line', 10, 'B=', Fw(7, 3), 'cm', 7, 'AlphaE=', Fw(5, 2), 'deg', 7, 'Re=', Fw(7, 3), 'cm')
GAIN = L('gain', 11, 'G= ', Fw(6, 2), 'dB', 10, 'Spillover level=', Fw(6, 2), 'dBi')
FAIL = L('failure', 4, 'CANNOT FIND A SOLUTION FOR THE S=', Fw(4, 1), ' HORN')
NOTE = L('L4', 'PLEASE FIND HORN DIMENSIONS IN FILE: SYNTZLV.RES')
ECHO_S = L('L5', 5, 'PHASE ERROR IN ', HE, ' PLANE S', he, ': ', Fw(5, 2))
NOTDES_R = L('L6r', '!! THE USED S VALUE HAS NOT BEEN DESIGNED !!')
PC_T = L('L7/L10', 3, 'Phase center displacement in ', HE, ' plane:')
PC_V = L('L8/L11', 5, 'Lp', he, '/R= ', Fw(6, 4), 10, 'Lp', he, '= ', Fw(8, 4), 'cm')
PC_N = L('L9/L12', 12, 'NO INFORMATION ON PHASE CENTER IN ', HE, ' PLANE')
ANG_R = L('L14/L16', 5, 'Desired ', HE, ' plane angle (deg): ', Fw(5, 2))
RES = L('L17/L18', 3, 'S', he, '=', Fw(7, 4), 5, 'Er in ', HE, ' plane: ', Fw(6, 2), 'dB', 4, 'Spillover level= ', Fw(6, 2), 'dBi')
MORE_R = L('L20', 5, 'MORE TH Angles? (Y,N) :   ', ('A', '.'))

DESIGN_REPORT = [TITLE_D, UNDER_D, EMPTY, ET, THD, TED, FREQ, STARS, S_H, S_E, DIM_H, DIM_E, GAIN, FAIL]
ANALYSIS_REPORT = [TITLE_A, UNDER_A, GUIDE_T, GUIDE, MOD_T, MOD, EMPTY, ET, THD, TED, FREQ, NOTE, ECHO_S,
                   NOTDES_R, PC_T, PC_V, PC_N, ANG_R, RES, MORE_R]

# Console-only layouts (as laid out, first character included).
BANNER = L('banner', ' ZOLV : Design of Smooth - walled Pyramidal Horns')
Q_ET = L('ET question', 5, 'Desired Edge Taper (+dB): ')
Q_THD = L('THD question', 5, 'H-plane angle for this ET (deg): ')
Q_TED = L('TED question', 5, 'E-plane angle for this ET (deg): ')
Q_F = L('frequency question', 5, 'Frequency (GHz) : ')
MENU = [L('menu', 22, '- STANDARD RECTANGULAR WAVEGUIDES -'), L('menu', 15, '- 10 GHz Band:'),
        L('menu', 20, '1 : WR62:  a=1.58cm     b=0.79cm'), L('menu', 20, '2 : WR75:  a=1.90cm     b=0.95cm'),
        L('menu', 20, '3 : WR90:  a=2.29cm     b=1.02cm'), L('menu', 15, '- 20 GHz Band:'),
        L('menu', 20, '4 : WR64:  a=0.86cm    b=0.43cm'), L('menu', 15, '- 30 GHz Band:'),
        L('menu', 20, '5 : WR22:  a=0.57cm    b=0.28cm'), L('menu', 20, '6 : Other size')]
Q_OPT = L('option question', 5, 'OPTION (Integer 1,2,...,6): ')
SEL = L('selection', 5, 'Select imput waveguide')
SIZE_T = L('size title', 20, 'Input waveguide dimensions')
Q_A = L('a question', 10, 'a(cm): ')
FC = L('cut-off line', 5, 'FC=', Fw(7, 3))
CUT = re.compile(r'^ Cutoff freq\. too small {0,14}[ \-\d.E+]{15} increase A$')
Q_B = L('b question', 10, 'b(cm): ')
SHAPE = L('shape', ' A should be greater than B')
Q_CMD = L('command question', 5, 'More S values? (Y/N/A-Analysis): ')
Q_S = L('S prompt / L3', 5, 'PHASE ERROR IN ', HE, ' PLANE S', he, ': ')
ONLY1 = L('L1', ' ONLY PREVIOUSLY DESIGNED HORNS CAN BE ANALIZED')
ONLY2 = L('L2', ' ONLY PREVIOUSLY USED S VALUES SHOULD BE INPUT')
NOTDES_C = L('L6c', 1, '!! THE USED S VALUE HAS NOT BEEN DESIGNED !!')
Q_ANG = L('L13/L15', 5, 'Desired ', HE, ' plane angle (deg): ')
Q_MORE = L('L19', 5, 'MORE TH angles?(Y,N) :   ')
STOP = L('stop', ' Stop - Program terminated.')  # written on a line of its own, no control character

CONSOLE = [EMPTY, BANNER, Q_ET, Q_THD, Q_TED, Q_F] + MENU + [Q_OPT, SEL, SIZE_T, Q_A, FC, Q_B, SHAPE, Q_CMD, Q_S,
           ONLY1, ONLY2, NOTDES_C, Q_ANG, Q_MORE, STARS, S_H, S_E, DIM_H, DIM_E, GAIN, FAIL, PC_T, PC_V, PC_N, RES]
PROMPTS = [Q_ET, Q_THD, Q_TED, Q_F, Q_OPT, Q_A, Q_B, Q_CMD, Q_S, Q_ANG, Q_MORE]

def classify(line, layouts):
    for lay in layouts:
        m = lay.rx.match(line)
        if not m:
            continue
        vals = [m.group(g) for g in sorted(m.groupdict()) if g.startswith('f')]
        ok = all(field_ok(v, w, d) for v, (w, d) in zip(vals, lay.fields))
        if ok:
            return lay, m
    return None, None

# Empty lines in front of each record's text line in the reports: the
# record's own leading `/`s plus the trailing ones of the record before it
# (only the not-designed line L6r ends with two).
GAPS = {'design title': [0], 'design underline': [0], 'ET line': [2], 'THD line': [1], 'TED line': [1],
        'frequency line': [1], 'stars': [1], 'gain': [1], 'failure': [1], 'analysis title': [0],
        'analysis underline': [0], 'guide title': [0], 'a and b': [1], 'modified title': [0],
        'modified angles': [1], 'L4': [5, 7], 'L5': [10], 'L6r': [2], 'L7/L10': [1], 'L8/L11': [1],
        'L9/L12': [1], 'L20': [2]}

def check_gaps(path, lines, layouts, problems):
    empties = 0
    pair = {'L14/L16': 0, 'L17/L18': 0}
    block_line = 0
    for i, line in enumerate(lines):
        if line == '':
            empties += 1
            continue
        lay, _ = classify(line, layouts)
        if lay is None:
            continue
        name = lay.name
        if name in pair:
            want = [[4, 2], [2, 1]][name == 'L17/L18'][pair[name] % 2]
            pair[name] += 1
            want = [want]
        elif name in ('Sh', 'Se'):
            want = [0, 1]
        elif name in ('A line', 'B line'):
            want = [0]
        else:
            want = GAPS[name]
        if empties not in want:
            problems.append('%s:%d %s after %d empty lines, want %s' % (path, i + 1, name, empties, want))
        empties = 0

def num(t):
    return None if t.startswith('*') else float(t)

def check_report(path, layouts, problems):
    data = open(path, 'rb').read().decode('ascii')
    assert data.endswith('\r\n'), path
    lines = data[:-2].split('\r\n')
    for i, line in enumerate(lines):
        if '\n' in line or '\r' in line:
            problems.append('%s:%d stray line end' % (path, i + 1))
        lay, m = classify(line, layouts)
        if not lay:
            problems.append('%s:%d unmatched: %r' % (path, i + 1, line))
    return lines

def check_console(path, problems):
    text = open(path, 'rb').read().decode('ascii')
    assert text.endswith('Stop - Program terminated.\n'), path
    lines = text[:-1].split('\n')
    for i, line in enumerate(lines):
        if line.endswith('Stop - Program terminated.'):
            # After the answer N nothing ends the prompt's line on standard output.
            if i != len(lines) - 1 or line[:-len('Stop - Program terminated.')] not in ('', '    More S values? (Y/N/A-Analysis): '):
                problems.append('%s:%d stop line misplaced: %r' % (path, i + 1, line))
            continue
        # A console line shows the layout without its first character; after
        # an answer the next layout line continues the prompt's screen line.
        candidates = [' ' + line]
        for p in PROMPTS:
            for k in range(len(line), 0, -1):
                head = ' ' + line[:k]
                if classify(head, [p])[0]:
                    candidates.append(line[k:] if line[k:].startswith(' ') else ' ' + line[k:])
                    candidates.append(' ' + line[k:])
        ok = False
        for c in candidates:
            if c == ' ' + '' or classify(c, CONSOLE)[0] or CUT.match(c):
                ok = True
                break
        if not ok:
            problems.append('%s:%d unmatched console line: %r' % (path, i + 1, line))
    return lines

def geometry(problems, where, s, d, alpha, r, wl):
    # D/2 = R sin(alpha) and S WL = R (1 - cos alpha), within the printed rounding.
    if None in (s, d, alpha, r):
        return
    a = math.radians(alpha)
    da = math.radians(0.005)
    tol1 = 0.0005 * math.sin(a) + r * math.cos(a) * da + 0.00025 + 1e-9
    tol2 = 0.0005 * (1 - math.cos(a)) + r * math.sin(a) * da + 0.00005 * wl + 1e-9
    if abs(r * math.sin(a) - d / 2) > tol1:
        problems.append('%s: D/2=%g but R sin(alpha)=%g' % (where, d / 2, r * math.sin(a)))
    if abs(r * (1 - math.cos(a)) - s * wl) > tol2:
        problems.append('%s: S WL=%g but R(1-cos)=%g' % (where, s * wl, r * (1 - math.cos(a))))

def main(folder):
    problems = []
    for f in sorted(os.listdir(folder)):
        if not f.endswith('.answers'):
            continue
        n = f[:-len('.answers')]
        answers = open(os.path.join(folder, f)).read().split('\n')
        d = check_report(os.path.join(folder, n + '.SYNTZLV.TXT'), DESIGN_REPORT, problems)
        a = check_report(os.path.join(folder, n + '.ANALZLV.TXT'), ANALYSIS_REPORT, problems)
        c = check_console(os.path.join(folder, n + '.console'), problems)
        check_gaps(n + '.SYNTZLV.TXT', d, DESIGN_REPORT, problems)
        check_gaps(n + '.ANALZLV.TXT', a, ANALYSIS_REPORT, problems)
        et, thd, ted, f_ghz = (float(x) for x in answers[:4])
        wl = 30 / f_ghz
        # Headers.
        want_d = ['       SMOOTH-WALLED PYRAMIDAL HORN DESIGN', '       ' + '-' * 35, '', '',
                  '     Desired Edge Taper (+dB): %6.2f' % et, '', '     H-plane angle for this ET (deg): %6.2f' % thd,
                  '', '     E-plane angle for this ET (deg): %6.2f' % ted, '', '     Frequency (GHz) : %6.2f' % f_ghz]
        if d[:11] != want_d:
            problems.append('%s design header %r' % (n, d[:11]))
        if d[-3:] != ['', ' ' * 25 + '*' * 30, '']:
            problems.append('%s design closing %r' % (n, d[-3:]))
        if a[:3] != ['       SMOOTH-WALLED PYRAMIDAL HORN ANALYSIS', '       ' + '-' * 37, '       IMPUT WAVEGUIDE DIMENSIONS'] \
                or a[3] != '' or not GUIDE.rx.match(a[4]) or a[5] != '       Modified angles THD,TED' or a[6] != '' \
                or not MOD.rx.match(a[7]) or a[8:] [:9] != want_d[2:]:
            problems.append('%s analysis header %r' % (n, a[:17]))
        # Design blocks: the report's block lines shown on the console without their first character,
        # and the geometry of each plane.
        blocks = []
        for i, line in enumerate(d):
            if STARS.rx.match(line) and i + 7 < len(d) and i + 2 < len(d) - 2:
                blk = d[i - 1:i + 8]
                blocks.append(blk)
                console_block = '\n'.join(x[1:] for x in blk)
                if console_block not in '\n'.join(c):
                    problems.append('%s block at %d not on the console' % (n, i))
                for sl, dl in ((blk[2], blk[3]), (blk[5], blk[6])):
                    s = num(sl[13:20])
                    m = (DIM_H.rx.match(dl) or DIM_E.rx.match(dl))
                    vals = [num(m.group(g)) for g in sorted(m.groupdict()) if g.startswith('f')]
                    if sl[10:12] != ('Sh' if dl[10] == 'A' else 'Se'):
                        problems.append('%s labels %r %r' % (n, sl, dl))
                    geometry(problems, '%s block %d' % (n, len(blocks)), s, vals[0], vals[1], vals[2], wl)
                g = GAIN.rx.match(blk[8])
                gv, sp = num(g.group('f0')), num(g.group('f1'))
                if gv is not None and sp is not None and abs(gv - et - sp) > 0.0101:
                    problems.append('%s spillover %g != G - ET %g' % (n, sp, gv - et))
        # Analysis: each horn analysed is a designed one; Lp = Lp/R * R and the
        # spillover level = Er + G, within the rounding of the printed values;
        # every record that goes to both places is on the console too.
        horns = {}
        for blk in blocks:
            horns[blk[2][13:20]] = blk
        current = None
        console_text = '\n'.join(c)
        for i, line in enumerate(a):
            m = ECHO_S.rx.match(line)
            if m:
                typed = float(line[-5:])
                current = None
                for key, blk in horns.items():
                    if abs(float(key) - typed) < 0.0051:
                        current = blk
            for lay in (PC_T, PC_V, PC_N, RES):
                if lay.rx.match(line) and line[1:] not in console_text:
                    problems.append('%s analysis line %d not on the console' % (n, i + 1))
            m = PC_V.rx.match(line)
            if m and current:
                ratio, lp = num(m.group('f1')), num(m.group('f3'))
                plane = m.group('a0')
                # R of that plane: the block line whose side label is A (h) or B (e).
                for dl in (current[3], current[6]):
                    if dl[10] == ('A' if plane == 'h' else 'B'):
                        r = num(dl[-9:-2])
                if None not in (ratio, lp, r) and abs(ratio * r - lp) > 0.00005 * r + 0.00006:
                    problems.append('%s: Lp%s=%g but Lp/R * R=%g' % (n, plane, lp, ratio * r))
            m = RES.rx.match(line)
            if m and current:
                er, sp = num(m.group('f3')), num(m.group('f4'))
                g = num(current[8][14:20])
                if er is not None and sp is not None and abs(er + g - sp) > 0.0151:
                    problems.append('%s: spillover %g but Er + G = %g' % (n, sp, er + g))
        print('%s: %d design lines, %d analysis lines, %d console lines, %d blocks, %d failure lines' % (
            n, len(d), len(a), len(c), len(blocks), sum(1 for x in d if FAIL.rx.match(x))))
    for p in problems:
        print('PROBLEM', p)
    return 1 if problems else 0

sys.exit(main(sys.argv[1]))
