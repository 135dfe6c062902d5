#!/usr/bin/env python3
"""Writes the scores of the stages and bosses that have a track of their own
(tools/music/<name>.mml) from the plans below, the same bytes every time.

    python3 tools/music/compose.py [NAME...]     (all plans by default)

Each plan names a key and mode, a tempo, the instruments and the character
of the accompaniment; the tune itself is drawn from a seeded generator: a
short intro, then a loop of sections (A, B, A varied, a bridge, and more
until the loop lasts at least kMinLoopSeconds) whose last bar leads back to
the first. The .mml files are committed: edit a plan and run this again
rather than editing them by hand.
"""
import math
import os
import sys

K_MIN_LOOP_SECONDS = 62.0  # a little over the minute the stages need
HERE = os.path.dirname(os.path.abspath(__file__))

SCALES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "harmonic": [0, 2, 3, 5, 7, 8, 11],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "mixolydian": [0, 2, 4, 5, 7, 9, 10],
    "phrygian": [0, 1, 3, 5, 7, 8, 10],
}
NAMES = ["c", "c+", "d", "d+", "e", "f", "f+", "g", "g+", "a", "a+", "b"]
KEYS = {n: i for i, n in enumerate(["c", "c+", "d", "e-", "e", "f", "f+", "g", "a-", "a", "b-", "b"])}


class Rng:
    """xorshift32: the same numbers on every Python."""

    def __init__(self, seed):
        self.s = (seed * 2654435761 + 12345) & 0xFFFFFFFF or 1

    def next(self):
        s = self.s
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.s = s
        return s

    def below(self, n):
        return self.next() % n

    def pick(self, seq):
        return seq[self.below(len(seq))]

    def chance(self, p):
        return self.next() / 4294967296.0 < p


def seed_of(text):
    h = 2166136261
    for c in text.encode():
        h = ((h ^ c) * 16777619) & 0xFFFFFFFF
    return h


# ---------------------------------------------------------------- MML text

LENGTHS = {16: "1", 12: "2.", 8: "2", 6: "4.", 4: "4", 3: "8.", 2: "8", 1: "16"}


def lengths(n16):
    """Sixteenths as MML lengths to tie together."""
    out = []
    for size in (16, 12, 8, 6, 4, 3, 2, 1):
        while n16 >= size:
            out.append(LENGTHS[size])
            n16 -= size
    return out


def note_text(key, n16):
    octave, pc = divmod(key, 12)
    parts = lengths(n16)
    return "o%d " % (octave - 1) + " & ".join(NAMES[pc] + p for p in parts)


def chord_text(keys, n16):
    parts = lengths(n16)
    octave = keys[0] // 12 - 1
    body = []
    prev = keys[0]
    for i, k in enumerate(keys):
        s = ""
        if i:
            s += ">" * ((k // 12) - (prev // 12))
        s += NAMES[k % 12]
        prev = k
        body.append(s)
    chord = "{" + " ".join(body) + "}"
    return "o%d " % octave + " & ".join(chord + p for p in parts)


def rest_text(n16):
    return " ".join("r" + p for p in lengths(n16)) if n16 else ""


class Line:
    """One part: events on a sixteenth grid, written out as MML."""

    def __init__(self):
        self.items = []  # (kind, value, n16, velocity)
        self.pos = 0

    def note(self, key, n16, vel):
        self.items.append(("n", key, n16, vel))
        self.pos += n16

    def chord(self, keys, n16, vel):
        self.items.append(("c", sorted(keys), n16, vel))
        self.pos += n16

    def drum(self, keys, n16, vel):
        self.items.append(("d", sorted(keys), n16, vel))
        self.pos += n16

    def rest(self, n16):
        if n16 <= 0:
            return
        if self.items and self.items[-1][0] == "r":
            k, v, n, vel = self.items[-1]
            self.items[-1] = (k, v, n + n16, vel)
        else:
            self.items.append(("r", None, n16, 0))
        self.pos += n16

    def mark(self):
        self.items.append(("%", None, 0, 0))

    def text(self, gate):
        out, vel = ["q%d" % gate], None
        for kind, v, n, velocity in self.items:
            if kind == "%":
                out.append("%")
                continue
            if kind == "r":
                out.append(rest_text(n))
                continue
            if velocity != vel:
                out.append("v%d" % velocity)
                vel = velocity
            if kind == "n":
                out.append(note_text(v, n))
            elif kind == "c":
                out.append(chord_text(v, n))
            else:
                out.append(" & ".join("{" + " ".join("n%d" % k for k in v) + "}" + p for p in lengths(n)))
        return out


def part_lines(channel, words):
    """A part's MML as "CH: ..." lines of about a hundred characters."""
    out, row = [], []
    for w in words:
        if not w:
            continue
        row.append(w)
        if sum(len(x) + 1 for x in row) > 100:
            out.append("%d: %s" % (channel, " ".join(row)))
            row = []
    if row:
        out.append("%d: %s" % (channel, " ".join(row)))
    return out


# ------------------------------------------------------------ harmony

class Key:
    def __init__(self, tonic, mode):
        self.root = KEYS[tonic]
        self.scale = SCALES[mode]

    def pitch(self, degree, octave):
        """Scale degree (any integer) to a MIDI key around octave."""
        o, d = divmod(degree, 7)
        return 12 * (octave + 1 + o) + self.root + self.scale[d]

    def chord(self, degree, octave, size=3):
        return [self.pitch(degree + 2 * i, octave) for i in range(size)]

    def chord_pcs(self, degree):
        return {self.pitch(degree + 2 * i, 4) % 12 for i in range(3)}


# ------------------------------------------------------------ the tune

def tune_range(key, octave):
    """The scale degrees a tune may use: from F4 to F#6 whatever the key, so
    no instrument is pushed to a shrill top or a muddy bottom."""
    degrees = [d for d in range(-14, 21) if 65 <= key.pitch(d, octave) <= 90]
    return degrees[0], degrees[-1]


RHYTHM_CELLS = {
    # one bar each: note lengths in sixteenths
    "lyric": [[4, 4, 8], [6, 2, 4, 4], [8, 4, 4], [4, 2, 2, 8], [12, 4], [4, 4, 4, 4], [2, 2, 4, 8], [6, 2, 8]],
    "lively": [[2, 2, 4, 2, 2, 4], [4, 2, 2, 4, 4], [3, 3, 2, 4, 4], [2, 2, 2, 2, 8], [4, 4, 2, 2, 4], [6, 2, 2, 2, 4],
               [2, 4, 2, 4, 4], [4, 2, 2, 2, 2, 4]],
    "driving": [[2, 2, 2, 2, 2, 2, 4], [3, 3, 2, 3, 3, 2], [2, 2, 4, 2, 2, 4], [1, 1, 2, 4, 4, 4], [4, 2, 2, 2, 2, 2, 2],
                [3, 3, 4, 2, 4], [2, 1, 1, 2, 2, 8], [6, 2, 4, 4]],
}
CADENCE_CELLS = [[4, 12], [8, 8], [2, 2, 12], [16], [4, 4, 8]]


def melody_bar(rng, key, chord_degree, cell, prev, lo, hi, octave, strong_chord=True):
    """Pitches (scale-degree steps near `prev`) for one bar's rhythm."""
    pcs = key.chord_pcs(chord_degree)
    out, t = [], 0
    for i, n in enumerate(cell):
        strong = t % 4 == 0
        if strong and strong_chord:
            cands = [d for d in range(prev - 4, prev + 5) if key.pitch(d, octave) % 12 in pcs and lo <= d <= hi]
            if cands:
                cands.sort(key=lambda d: (abs(d - prev), d))
                d = cands[0] if rng.chance(0.6) or len(cands) == 1 else cands[1]
            else:
                d = prev
        else:
            step = rng.pick([-2, -1, -1, 1, 1, 2, 0, 1, -1, 3, -3])
            d = max(lo, min(hi, prev + step))
        out.append((d, n))
        prev = d
        t += n
    return out, prev


def phrase(rng, key, chords, style, octave, lo, hi, start, motif=None, vary=0.0):
    """Eight bars of tune over `chords` (one degree a bar): a two-bar idea,
    answered, restated on the new chords and closed on a long note. With a
    `motif` from an earlier phrase its rhythm (and partly its shape) comes back."""
    cells = RHYTHM_CELLS[style]
    if motif is None:
        a, b, c = rng.pick(cells), rng.pick(cells), rng.pick(cells)
        motif = {"a": a, "b": b, "c": c, "shape": None}
    a, b, c = motif["a"], motif["b"], motif["c"]
    if vary:
        if rng.chance(vary):
            b = rng.pick(cells)
        if rng.chance(vary):
            c = rng.pick(cells)
    plan = [a, b, a, c, a, b, rng.pick(cells), rng.pick(CADENCE_CELLS)]
    bars, prev = [], start
    for i, (cell, ch) in enumerate(zip(plan, chords)):
        if i in (2, 4) and bars and not vary:
            # restate bar 1's shape moved to this chord
            first = bars[0]
            shift = min(range(-3, 4), key=lambda s: (key.pitch(first[0][0] + s, octave) % 12 not in key.chord_pcs(ch), abs(s)))
            bar = [(max(lo, min(hi, d + shift)), n) for d, n in first]
            prev = bar[-1][0]
        elif i == 7:
            root = [d for d in range(lo, hi + 1) if key.pitch(d, octave) % 12 in key.chord_pcs(ch)]
            root.sort(key=lambda d: abs(d - prev))
            bar = [(root[0] if j == len(cell) - 1 else max(lo, min(hi, prev + rng.pick([-1, 1, 0]))), n)
                   for j, n in enumerate(cell)]
            prev = bar[-1][0]
        else:
            bar, prev = melody_bar(rng, key, ch, cell, prev, lo, hi, octave)
        bars.append(bar)
    motif["shape"] = bars[0]
    return bars, motif, prev


# ------------------------------------------------------------ accompaniment

def bar_of_accomp(line, key, degree, style, octave, vel, bar_index):
    ch = key.chord(degree, octave, 4 if style in ("pad7",) else 3)
    if style in ("pad", "pad7"):
        line.chord(ch, 16, vel)
    elif style == "half":
        line.chord(ch, 8, vel)
        line.chord(key.chord(degree + (7 if bar_index % 2 else 0), octave - (1 if bar_index % 2 else 0)), 8, vel - 8)
    elif style == "stabs":
        for beat in range(4):
            line.rest(2)
            line.chord(ch, 2, vel if beat % 2 else vel - 10)
    elif style == "pulse":
        for i in range(8):
            line.chord(ch, 2, vel if i % 2 == 0 else vel - 16)
    elif style in ("arp8", "arp16"):
        step, n = (2, 8) if style == "arp8" else (1, 16)
        tones = ch + [ch[0] + 12, ch[2], ch[1] + 12]
        order = [0, 1, 2, 3, 2, 1] if bar_index % 2 == 0 else [0, 2, 1, 3, 4, 3]
        for i in range(n):
            line.note(tones[order[i % len(order)]], step, vel if i % 4 == 0 else vel - 12)
    elif style == "waltzy":
        line.note(ch[0] - 12, 4, vel)
        line.chord(ch, 4, vel - 12)
        line.note(ch[0] - 5, 4, vel - 6)
        line.chord(ch, 4, vel - 12)
    else:
        raise ValueError(style)


def bar_of_bass(line, key, degree, style, vel, bar_index, last=False):
    root = key.pitch(degree, 2)
    fifth = key.pitch(degree + 4, 2)
    if fifth - root > 12:
        fifth -= 12
    if style == "root8":
        for i in range(8):
            line.note(root, 2, vel if i % 2 == 0 else vel - 10)
    elif style == "octave8":
        for i in range(8):
            line.note(root + (12 if i % 2 else 0), 2, vel if i % 2 == 0 else vel - 10)
    elif style == "gallop":
        for i in range(4):
            line.note(root, 2, vel)
            line.note(root, 1, vel - 14)
            line.note(root + (12 if i == 3 else 0), 1, vel - 14)
    elif style == "walk":
        third = key.pitch(degree + 2, 2)
        approach = root + 12 - 1 if not last else fifth
        for k in (root, third, fifth, approach):
            line.note(k, 4, vel)
    elif style == "half":
        line.note(root, 8, vel)
        line.note(fifth, 8, vel - 8)
    elif style == "pump":
        line.note(root, 3, vel)
        line.note(root, 3, vel - 10)
        line.note(fifth, 2, vel - 6)
        line.note(root + 12, 4, vel - 4)
        line.note(fifth, 4, vel - 10)
    else:
        raise ValueError(style)


KICK, SNARE, HAT, OPEN, CRASH, RIDE, TOM_L, TOM_M, TOM_H, CLAP, SHAKER, TAMB = 36, 38, 42, 46, 49, 51, 45, 47, 50, 39, 70, 54

DRUMS = {
    # sixteen steps: sets of notes
    "rock": lambda: [{KICK, HAT}, set(), {HAT}, set(), {SNARE, HAT}, set(), {HAT}, set(),
                     {KICK, HAT}, set(), {KICK, HAT}, set(), {SNARE, HAT}, set(), {HAT}, set()],
    "drive": lambda: [{KICK, HAT}, {HAT}, {HAT}, {HAT}, {KICK, SNARE, HAT}, {HAT}, {HAT}, {HAT},
                      {KICK, HAT}, {HAT}, {HAT}, {KICK, HAT}, {KICK, SNARE, HAT}, {HAT}, {OPEN}, set()],
    "march": lambda: [{KICK, SNARE}, set(), {SNARE}, {SNARE}, {SNARE}, set(), {SNARE}, set(),
                      {KICK, SNARE}, set(), {SNARE}, {SNARE}, {SNARE}, {SNARE}, {SNARE}, set()],
    "half": lambda: [{KICK, RIDE}, set(), {RIDE}, set(), {RIDE}, set(), {KICK, RIDE}, set(),
                     {SNARE, RIDE}, set(), {RIDE}, set(), {RIDE}, {KICK}, {RIDE}, set()],
    "light": lambda: [{KICK, SHAKER}, {SHAKER}, {SHAKER}, {SHAKER}, {TAMB, SHAKER}, {SHAKER}, {SHAKER}, {SHAKER},
                      {SHAKER}, {SHAKER}, {KICK, SHAKER}, {SHAKER}, {TAMB, SHAKER}, {SHAKER}, {SHAKER}, {SHAKER}],
    "gallop": lambda: [{KICK, CRASH}, {KICK}, {KICK}, set(), {SNARE, HAT}, {KICK}, {KICK}, set(),
                       {KICK, HAT}, {KICK}, {KICK}, set(), {SNARE, HAT}, {KICK}, {SNARE}, {SNARE}],
}


def bar_of_drums(line, style, vel, fill, first):
    steps = DRUMS[style]()
    if first:
        steps[0] = steps[0] | {CRASH}
    if fill:  # the last beats of a section roll into the next
        toms = [SNARE, SNARE, TOM_H, TOM_H, TOM_M, TOM_M, TOM_L, TOM_L]
        for i in range(8):
            steps[8 + i] = {toms[i]} | ({KICK} if i % 4 == 0 else set())
    i = 0
    while i < 16:
        j = i + 1
        while j < 16 and not steps[j]:
            j += 1
        if steps[i]:
            accent = vel if i % 4 == 0 else vel - 14
            line.drum(steps[i], j - i, accent)
        else:
            line.rest(j - i)
        i = j


# ------------------------------------------------------------ a whole piece

def compose(name, plan):
    rng = Rng(seed_of(name) ^ plan.get("seed", 0))
    key = Key(plan["key"], plan["mode"])
    tempo = plan["tempo"]
    bar_seconds = 240.0 / tempo
    sections_needed = max(4, math.ceil(K_MIN_LOOP_SECONDS / (8 * bar_seconds)))
    prog_a, prog_b, prog_c = plan["progressions"]
    kinds = ["A", "B", "A2", "C"]
    while len(kinds) < sections_needed:
        kinds.append(rng.pick(["A3", "B2"]) if kinds[-1] != "B2" else "A3")
    # the bridge goes last but one when the loop is longer, so it ends strong
    if len(kinds) > 4:
        kinds = kinds[:3] + kinds[4:] + ["C"]
        kinds[-2], kinds[-1] = kinds[-1], kinds[-2]
        if kinds[-1] == "C":
            kinds[-1] = "A3"

    lead, second, acc, bass, drums, pad = Line(), Line(), Line(), Line(), Line(), Line()
    style = plan["style"]
    octave = plan.get("octave", 5)
    lo, hi = tune_range(key, octave)

    # intro: the pad and the bass set the key, the drums count in
    intro_chords = plan.get("intro", [prog_a[0], prog_a[0], prog_c[-2], prog_c[-1]])
    for i, d in enumerate(intro_chords):
        lead.rest(16)
        second.rest(16)
        pad.chord(key.chord(d, 4), 16, 70)
        if i >= len(intro_chords) // 2:
            bar_of_accomp(acc, key, d, plan["acc"], plan.get("acc_octave", 4), 84, i)
            bar_of_bass(bass, key, d, plan["bass"], 96, i, last=i == len(intro_chords) - 1)
        else:
            acc.rest(16)
            bass.note(key.pitch(d, 2), 16, 90)
        if plan["drums"]:
            if i == len(intro_chords) - 1:
                bar_of_drums(drums, plan["drums"], 96, True, False)
            elif i >= len(intro_chords) // 2:
                bar_of_drums(drums, plan["drums"], 90, False, False)
            else:
                drums.rest(16)
    for line in (lead, second, acc, bass, drums, pad):
        line.mark()

    motif_a, motif_b, prev = None, None, 0
    for s_index, kind in enumerate(kinds):
        last_section = s_index == len(kinds) - 1
        chords = {"A": prog_a, "A2": prog_a, "A3": prog_a, "B": prog_b, "B2": prog_b, "C": prog_c}[kind]
        lead_vel = plan.get("lead_vel", 100)
        if kind == "A":
            bars, motif_a, prev = phrase(rng, key, chords, style, octave, lo, hi, 2)
        elif kind in ("A2", "A3"):
            bars, _, prev = phrase(rng, key, chords, style, octave, lo, hi, prev, dict(motif_a), vary=0.5 if kind == "A2" else 0.8)
        elif kind in ("B", "B2"):
            bars, m, prev = phrase(rng, key, chords, plan.get("style_b", style), octave, lo, hi, prev + 2, motif_b,
                                   vary=0.6 if motif_b else 0.0)
            motif_b = motif_b or m
        else:
            bars = None
        # the tune: on the lead, or on the second voice in B (a change of colour)
        for b, bar in enumerate(bars or [None] * 8):
            on_second = kind in ("B", "B2") and plan.get("b_on_second", True)
            target, other = (second, lead) if on_second else (lead, second)
            if bar is None:
                # the bridge: the lead rests, the second voice holds chord tones
                ch = chords[b]
                lead.rest(16)
                second.note(key.pitch(ch + 2, octave - 1), 8, 84)
                second.note(key.pitch(ch + 4, octave - 1), 8, 80)
                continue
            for d, n in bar:
                target.note(key.pitch(d, octave), n, lead_vel if n >= 4 else lead_vel - 8)
            # the other voice answers with a held harmony a third under at phrase ends
            if b % 2 == 1 and plan.get("answer", True):
                other.rest(8)
                other.note(key.pitch(bar[-1][0] - 2, octave - 1), 8, 76)
            else:
                other.rest(16)
        for b, d in enumerate(chords):
            pad.chord(key.chord(d, 4), 16, 64 if kind != "C" else 72)
            acc_style = plan["acc"] if kind != "C" else plan.get("acc_c", plan["acc"])
            bar_of_accomp(acc, key, d, acc_style, plan.get("acc_octave", 4), 84 if kind != "C" else 76, b)
            bass_style = plan["bass"] if kind != "C" else plan.get("bass_c", plan["bass"])
            bar_of_bass(bass, key, d, bass_style, 100, b, last=b == 7)
            if plan["drums"]:
                dstyle = plan["drums"] if kind != "C" else plan.get("drums_c", plan["drums"])
                bar_of_drums(drums, dstyle, 100 if kind != "C" else 88, b == 7, b == 0)
    # every part ends together
    end = max(l.pos for l in (lead, second, acc, bass, drums, pad))
    for l in (lead, second, acc, bass, drums, pad):
        l.rest(end - l.pos)

    ins = plan["instruments"]
    text = ["# %s" % plan["about"],
            "# Written by tools/music/compose.py from its plan; run it again rather than editing this file.",
            "title %s" % plan["title"], "tempo %d" % tempo, "loop 1", ""]
    parts = [(1, ins["lead"], lead, 7), (2, ins["second"], second, 7), (3, ins["acc"], acc, 6),
             (4, ins["bass"], bass, 6), (5, ins["pad"], pad, 8)]
    if plan["drums"]:
        parts.append((10, (0, 88, 64, 20), drums, 4))
    for ch, (prog, vol, pan, rev), _, _ in parts:
        text.append("part %-2d %-3d %-3d %-3d %d" % (ch, prog, vol, pan, rev))
    text.append("")
    for ch, _, line, gate in parts:
        text += part_lines(ch, line.text(gate))
    loop_seconds = (end - 16 * len(intro_chords)) / 16 * bar_seconds
    return "\n".join(text) + "\n", loop_seconds


def I(lead, second, acc, bass, pad):
    """(program, volume, pan, reverb) for each voice."""
    return {"lead": lead, "second": second, "acc": acc, "bass": bass, "pad": pad}


PLANS = {
    # ---- round 1: the moor, bright and open
    "st12": dict(title="Standing Stones March", about="Round 1, the stone row: a brisk march in D mixolydian.",
                 key="d", mode="mixolydian", tempo=132, style="lively", octave=5,
                 progressions=([0, 6, 3, 0, 0, 6, 4, 0], [3, 0, 6, 3, 4, 0, 1, 4], [5, 3, 0, 4, 5, 3, 6, 4]),
                 acc="stabs", bass="octave8", drums="march", drums_c="light", acc_c="pad",
                 instruments=I((71, 100, 60, 40), (56, 92, 70, 40), (21, 70, 40, 40), (33, 100, 64, 20), (48, 60, 90, 60))),
    "st13": dict(title="Smoke on the Peat", about="Round 1, the peat cuttings: a reel for fiddle in E dorian.",
                 key="e", mode="dorian", tempo=118, style="lively", octave=5,
                 progressions=([0, 0, 6, 6, 0, 3, 6, 4], [2, 3, 0, 6, 2, 3, 4, 4], [3, 3, 0, 0, 5, 5, 6, 4]),
                 acc="waltzy", bass="walk", drums="light", acc_c="arp8",
                 instruments=I((40, 100, 64, 50), (73, 86, 40, 50), (21, 72, 80, 40), (32, 100, 64, 20), (49, 58, 90, 60))),
    "st14": dict(title="Beacon Fires Rising", about="Round 1, Beacon Hill: brass climbing in G major, fires lit one by one.",
                 key="g", mode="major", tempo=144, style="lively", octave=5,
                 progressions=([0, 4, 5, 3, 0, 4, 3, 4], [5, 3, 0, 4, 5, 3, 1, 4], [3, 4, 2, 5, 3, 4, 1, 4]),
                 acc="pulse", bass="octave8", drums="rock", drums_c="half", acc_c="arp8",
                 instruments=I((56, 100, 64, 40), (61, 84, 40, 40), (48, 70, 90, 50), (34, 100, 64, 20), (89, 56, 64, 60))),
    "st15": dict(title="Circle of Lamps", about="Round 1, the lamp ring: flute and harp in C minor, lamps flickering.",
                 key="c", mode="minor", tempo=126, style="lyric", octave=5,
                 progressions=([0, 5, 2, 6, 0, 5, 3, 4], [3, 6, 2, 5, 3, 6, 4, 4], [5, 6, 0, 0, 5, 6, 4, 4]),
                 acc="arp16", bass="half", drums="rock", drums_c="light", bass_c="walk",
                 instruments=I((73, 100, 64, 50), (68, 86, 40, 50), (46, 74, 90, 50), (33, 100, 64, 20), (48, 60, 60, 60))),
    "lampwright": dict(title="Wick and Wire", about="The Lampwright: a frantic A harmonic minor duel, wire lead over gallop.",
                       key="a", mode="harmonic", tempo=162, style="driving", octave=5,
                       progressions=([0, 0, 5, 4, 0, 0, 3, 4], [5, 3, 0, 4, 5, 3, 1, 4], [3, 3, 0, 0, 1, 1, 4, 4]),
                       acc="stabs", bass="gallop", drums="gallop", drums_c="drive", acc_c="arp16",
                       instruments=I((81, 96, 64, 30), (30, 84, 40, 30), (61, 78, 80, 30), (38, 104, 64, 10), (49, 62, 64, 60))),
    # ---- round 2: the waterways
    "st22": dict(title="Still Water, Deep Water", about="Round 2, the reservoir: vibraphone over slow water in F major.",
                 key="f", mode="major", tempo=112, style="lyric", octave=5,
                 progressions=([0, 2, 3, 4, 0, 2, 3, 4], [5, 2, 3, 0, 5, 2, 1, 4], [3, 0, 3, 0, 1, 2, 3, 4]),
                 acc="arp8", bass="walk", drums="half", drums_c="light",
                 instruments=I((11, 100, 64, 60), (71, 84, 40, 50), (46, 70, 90, 60), (32, 100, 64, 20), (89, 60, 64, 60))),
    "st23": dict(title="Pistons in the Reeds", about="Round 2, the pump-house: a pumping B-flat mixolydian groove.",
                 key="b-", mode="mixolydian", tempo=128, style="lively", octave=5,
                 progressions=([0, 0, 6, 3, 0, 0, 6, 4], [3, 6, 0, 0, 3, 6, 4, 4], [1, 4, 0, 3, 1, 4, 6, 4]),
                 acc="stabs", bass="pump", drums="rock", drums_c="half", acc_c="pulse",
                 instruments=I((59, 100, 64, 40), (68, 86, 40, 40), (16, 72, 88, 40), (33, 100, 64, 20), (61, 56, 64, 50))),
    "st24": dict(title="Over the Weir", about="Round 2, the weir: pan pipes tumbling in D dorian.",
                 key="d", mode="dorian", tempo=136, style="lively", octave=5,
                 progressions=([0, 3, 0, 3, 0, 3, 6, 4], [2, 3, 4, 3, 2, 3, 6, 4], [5, 3, 0, 6, 5, 3, 6, 4]),
                 acc="arp16", bass="octave8", drums="rock", drums_c="light", acc_c="pad",
                 instruments=I((75, 100, 64, 50), (12, 84, 40, 40), (46, 70, 90, 50), (33, 100, 64, 20), (48, 56, 64, 60))),
    "st25": dict(title="Sluicegates Open", about="Round 2, the great sluice: synth brass and strings in G minor, the flood released.",
                 key="g", mode="harmonic", tempo=142, style="driving", octave=5,
                 progressions=([0, 5, 3, 4, 0, 5, 6, 4], [3, 0, 5, 4, 3, 0, 1, 4], [5, 5, 3, 3, 0, 0, 4, 4]),
                 acc="arp16", bass="root8", drums="drive", drums_c="half", acc_c="stabs",
                 instruments=I((62, 100, 64, 40), (48, 86, 40, 60), (45, 70, 90, 40), (38, 104, 64, 10), (49, 58, 64, 60))),
    "bellows": dict(title="Lungs of Iron", about="The Bellows Engine: E phrygian, a heaving bass and brass blasts.",
                    key="e", mode="phrygian", tempo=150, style="driving", octave=5,
                    progressions=([0, 1, 0, 6, 0, 1, 5, 6], [3, 1, 0, 0, 3, 5, 6, 6], [5, 5, 1, 1, 3, 3, 6, 6]),
                    acc="stabs", bass="gallop", drums="drive", drums_c="gallop", acc_c="pulse",
                    instruments=I((29, 96, 64, 30), (61, 88, 40, 30), (55, 76, 88, 30), (38, 104, 64, 10), (52, 60, 64, 60))),
    # ---- round 3: the foundry
    "st32": dict(title="Sparks on the Rails", about="Round 3, the rail sidings: overdriven guitar at full steam in E minor.",
                 key="e", mode="minor", tempo=150, style="driving", octave=5,
                 progressions=([0, 5, 6, 0, 0, 5, 3, 6], [3, 6, 0, 5, 3, 6, 4, 4], [5, 6, 0, 0, 5, 6, 3, 6]),
                 acc="pulse", bass="root8", drums="drive", drums_c="rock", acc_c="pad",
                 instruments=I((29, 96, 64, 30), (81, 84, 40, 30), (30, 70, 88, 20), (34, 104, 64, 10), (48, 56, 64, 50))),
    "st33": dict(title="Bellows and Coal", about="Round 3, the furnace row: a heavy A harmonic minor stomp.",
                 key="a", mode="harmonic", tempo=132, style="lively", octave=5,
                 progressions=([0, 3, 4, 0, 0, 3, 5, 4], [5, 3, 4, 0, 5, 1, 4, 4], [3, 3, 0, 0, 5, 5, 4, 4]),
                 acc="stabs", bass="pump", drums="rock", drums_c="half", acc_c="arp8",
                 instruments=I((84, 96, 64, 30), (62, 84, 40, 30), (55, 70, 88, 30), (38, 104, 64, 10), (19, 56, 64, 50))),
    "st34": dict(title="Endless Belt", about="Round 3, the conveyor hall: a C dorian machine groove, sixteenths that never stop.",
                 key="c", mode="dorian", tempo=146, style="driving", octave=5,
                 progressions=([0, 0, 3, 3, 0, 0, 6, 6], [5, 3, 0, 6, 5, 3, 4, 6], [2, 3, 2, 3, 0, 0, 6, 6]),
                 acc="arp16", bass="octave8", drums="drive", drums_c="half",
                 instruments=I((80, 92, 64, 30), (87, 84, 40, 30), (12, 72, 88, 30), (38, 104, 64, 10), (90, 58, 64, 60))),
    "st35": dict(title="Court of Molten Brass", about="Round 3, the Queen's forge: brass and organ in D harmonic minor, stately and hot.",
                 key="d", mode="harmonic", tempo=128, style="lyric", octave=5,
                 progressions=([0, 3, 4, 0, 5, 3, 1, 4], [5, 1, 4, 0, 5, 3, 1, 4], [3, 4, 0, 5, 3, 4, 4, 4]),
                 acc="half", bass="half", drums="half", drums_c="march", bass_c="root8",
                 instruments=I((61, 100, 64, 40), (19, 84, 40, 60), (48, 74, 88, 60), (43, 100, 64, 30), (52, 58, 64, 60))),
    "furnacequeen": dict(title="Crowned in Cinders", about="The Furnace Queen: C-sharp harmonic minor, organ and choir over a pounding gallop.",
                         key="c+", mode="harmonic", tempo=160, style="driving", octave=5,
                         progressions=([0, 5, 3, 4, 0, 5, 1, 4], [5, 3, 0, 4, 5, 3, 4, 4], [3, 3, 5, 5, 1, 1, 4, 4]),
                         acc="arp16", bass="gallop", drums="gallop", drums_c="drive", acc_c="stabs",
                         instruments=I((19, 96, 64, 50), (52, 86, 40, 70), (61, 76, 88, 30), (38, 104, 64, 10), (48, 60, 64, 60))),
    # ---- round 4: the clock tower
    "st42": dict(title="Bridges of Turning Teeth", about="Round 4, the gear bridges: violin over harpsichord in A minor.",
                 key="a", mode="minor", tempo=140, style="lively", octave=5,
                 progressions=([0, 6, 5, 4, 0, 6, 3, 4], [5, 6, 0, 3, 5, 6, 4, 4], [3, 4, 0, 5, 3, 4, 6, 4]),
                 acc="arp16", bass="octave8", drums="rock", drums_c="light", acc_c="pulse",
                 instruments=I((40, 100, 64, 50), (68, 84, 40, 50), (6, 74, 88, 40), (32, 100, 64, 20), (48, 58, 64, 60))),
    "st43": dict(title="Bells Out of Time", about="Round 4, the bell loft: tubular bells and strings in E minor, the bells out of step.",
                 key="e", mode="minor", tempo=126, style="lyric", octave=5,
                 progressions=([0, 3, 6, 2, 5, 3, 6, 4], [3, 4, 0, 5, 3, 4, 6, 6], [5, 5, 6, 6, 0, 0, 6, 4]),
                 acc="arp8", bass="half", drums="half", drums_c="light", bass_c="walk",
                 instruments=I((14, 96, 64, 70), (40, 86, 40, 60), (8, 70, 88, 50), (32, 100, 64, 20), (48, 62, 64, 70))),
    "st44": dict(title="Tick, Catch, Release", about="Round 4, the escapement works: clavinet and marimba ticking in F-sharp minor.",
                 key="f+", mode="minor", tempo=152, style="driving", octave=5,
                 progressions=([0, 0, 5, 6, 0, 0, 3, 4], [3, 4, 5, 0, 3, 4, 6, 6], [5, 3, 5, 3, 0, 6, 4, 4]),
                 acc="arp16", bass="root8", drums="drive", drums_c="rock", acc_c="stabs",
                 instruments=I((7, 96, 64, 30), (68, 84, 40, 40), (12, 74, 88, 30), (38, 100, 64, 10), (48, 58, 64, 60))),
    "st45": dict(title="The Last Quarter Hour", about="Round 4, the clock face: horns and trumpets in B minor before the last boss.",
                 key="b", mode="harmonic", tempo=138, style="lyric", style_b="lively", octave=5,
                 progressions=([0, 5, 3, 4, 0, 5, 6, 4], [5, 3, 0, 4, 5, 3, 1, 4], [3, 4, 5, 5, 3, 4, 4, 4]),
                 acc="arp16", bass="octave8", drums="drive", drums_c="half", acc_c="pad",
                 instruments=I((60, 100, 60, 50), (56, 88, 70, 50), (48, 74, 88, 60), (32, 100, 64, 20), (47, 70, 64, 40))),
    "clockheart": dict(title="The Hour That Never Strikes", about="Clockheart: the last boss, a B-flat harmonic minor storm of brass, choir and timpani.",
                       key="b-", mode="harmonic", tempo=158, style="driving", style_b="lyric", octave=5,
                       progressions=([0, 5, 1, 4, 0, 5, 3, 4], [5, 3, 4, 0, 5, 1, 4, 4], [3, 4, 5, 0, 3, 4, 4, 4]),
                       acc="arp16", bass="gallop", drums="gallop", drums_c="drive", acc_c="stabs",
                       instruments=I((61, 100, 64, 40), (52, 88, 40, 70), (48, 76, 88, 50), (43, 100, 64, 20), (19, 60, 64, 60))),
    # ---- extra
    "stx2": dict(title="Breath of the Engine", about="Extra, the engine's breath: E-flat minor synths, breathing in and out.",
                 key="e-", mode="minor", tempo=160, style="driving", style_b="lyric", octave=5,
                 progressions=([0, 5, 6, 4, 0, 5, 3, 4], [5, 6, 0, 0, 5, 6, 4, 4], [3, 3, 5, 5, 6, 6, 4, 4]),
                 acc="arp16", bass="octave8", drums="drive", drums_c="half", acc_c="pad",
                 instruments=I((87, 92, 64, 40), (82, 84, 40, 50), (81, 66, 88, 40), (38, 104, 64, 10), (89, 64, 64, 70))),
    "mistloom": dict(title="Threads of Mist", about="The Mist Loom: F-sharp phrygian, a calliope weaving over a drifting pad.",
                     key="f+", mode="phrygian", tempo=148, style="driving", style_b="lyric", octave=5,
                     progressions=([0, 1, 0, 6, 0, 1, 3, 6], [5, 6, 0, 1, 5, 3, 6, 6], [3, 3, 1, 1, 5, 5, 6, 6]),
                     acc="arp16", bass="root8", drums="drive", drums_c="light", acc_c="pad",
                     instruments=I((82, 92, 64, 60), (53, 84, 40, 70), (8, 70, 88, 60), (38, 104, 64, 10), (94, 66, 64, 80))),
}


# The hand-written scores, lengthened: their first sixteen bars stay as they
# are and new sections follow on their own channels (roles: the tune, a
# second voice, accompaniment in a style, bass in a style, held chords,
# drums, or silence).
INTRO_TAG = "# intro (compose.py)"
MARK = "# ---- the second half: written by tools/music/compose.py from its plan; run it again rather than editing below"

EXTENSIONS = {
    "boss": dict(key="b", mode="harmonic", bars=16, style="driving",
                 progressions=([5, 6, 0, 0, 5, 6, 4, 4], [3, 3, 5, 5, 6, 6, 4, 4], [0, 5, 3, 4, 0, 5, 6, 4]),
                 roles={1: "lead", 2: "acc stabs", 3: "bass gallop", 4: "pad", 10: "drums drive"}),
    "extra": dict(key="f+", mode="harmonic", bars=16, style="driving",
                  progressions=([5, 6, 0, 0, 5, 6, 4, 4], [3, 3, 0, 0, 5, 5, 4, 4], [0, 3, 5, 4, 0, 3, 6, 4]),
                  roles={1: "lead", 2: "acc arp16", 3: "bass octave8", 4: "pad", 10: "drums drive"}),
    "lastboss": dict(key="d", mode="harmonic", bars=16, style="driving",
                     progressions=([5, 6, 0, 0, 5, 3, 4, 4], [3, 3, 5, 5, 6, 6, 4, 4], [0, 5, 3, 4, 0, 5, 6, 4]),
                     roles={1: "lead", 2: "pad", 3: "bass root8", 4: "acc arp16", 5: "second", 10: "drums gallop"}),
    "stage1": dict(key="d", mode="major", bars=16, style="lively",
                   progressions=([5, 3, 0, 4, 5, 3, 1, 4], [3, 4, 2, 5, 3, 4, 4, 4], [0, 3, 4, 0, 5, 3, 4, 4]),
                   roles={1: "lead", 2: "acc stabs", 3: "bass octave8", 4: "acc arp8", 10: "drums rock"}),
    "stage2": dict(key="e", mode="harmonic", bars=16, style="lively",
                   progressions=([5, 6, 4, 0, 5, 6, 4, 4], [3, 3, 0, 0, 5, 5, 4, 4], [0, 3, 4, 0, 5, 3, 4, 4]),
                   roles={1: "lead", 2: "acc stabs", 3: "bass walk", 4: "second", 10: "drums march"}),
    "stage3": dict(key="c", mode="harmonic", bars=16, style="driving",
                   progressions=([5, 6, 0, 0, 5, 6, 4, 4], [3, 3, 5, 5, 6, 6, 4, 4], [0, 5, 6, 4, 0, 5, 6, 4]),
                   roles={1: "lead", 2: "acc pulse", 3: "bass root8", 4: "none", 10: "drums rock"}),
    "stage4": dict(key="g", mode="harmonic", bars=16, style="lively",
                   progressions=([5, 6, 0, 0, 3, 5, 4, 4], [3, 3, 5, 5, 6, 6, 4, 4], [0, 5, 6, 4, 0, 3, 4, 4]),
                   roles={1: "lead", 2: "acc arp16", 3: "bass octave8", 4: "none", 5: "second", 10: "drums rock"}),
    "tidegauge": dict(key="d", mode="harmonic", bars=16, style="driving",
                      progressions=([5, 6, 0, 0, 5, 3, 4, 4], [3, 3, 5, 5, 6, 6, 4, 4], [0, 5, 6, 4, 0, 3, 5, 4]),
                      roles={1: "lead", 2: "acc arp16", 3: "bass octave8", 4: "pad", 10: "drums drive"}),
    "waiting": dict(key="f", mode="major", bars=16, style="lyric",
                    progressions=([3, 4, 2, 5, 3, 4, 4, 4], [5, 2, 3, 0, 5, 1, 4, 4], [0, 3, 4, 0, 5, 1, 4, 4]),
                    roles={1: "lead", 2: "pad", 3: "bass walk", 4: "acc arp8", 5: "second", 10: "drums light"}),
}


def extend(name, plan):
    path = os.path.join(HERE, name + ".mml")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    text = text.split("\n" + MARK)[0].rstrip("\n") + "\n"
    text = "\n".join(l for l in text.split("\n") if not l.endswith(INTRO_TAG)) # the intro is written again below
    tempo = next(float(l.split()[1]) for l in text.split("\n") if l.startswith("tempo "))
    bar_seconds = 240.0 / tempo
    have = plan["bars"] * bar_seconds
    rng = Rng(seed_of(name) ^ 0x5EC0)
    key = Key(plan["key"], plan["mode"])
    prog_b, prog_c, prog_d = plan["progressions"]
    kinds = ["B", "C", "B2"]
    while have + 8 * bar_seconds * len(kinds) < K_MIN_LOOP_SECONDS:
        kinds.insert(-1, "D")
    lines = {ch: Line() for ch in plan["roles"]}
    octave = 5
    lo, hi = tune_range(key, octave)
    motif, prev = None, 2
    for kind in kinds:
        chords = {"B": prog_b, "B2": prog_b, "C": prog_c, "D": prog_d}[kind]
        if kind == "C":
            bars = None
        else:
            bars, m, prev = phrase(rng, key, chords, plan["style"], octave, lo, hi, prev, motif and dict(motif),
                                   vary=0.0 if motif is None else 0.6)
            motif = motif or m
        for b, d in enumerate(chords):
            for ch, role in plan["roles"].items():
                line, (what, _, style) = lines[ch], role.partition(" ")
                if what == "lead":
                    if bars is None:  # the bridge: the tune holds chord tones
                        line.note(key.pitch(d + 2, octave), 8, 88)
                        line.note(key.pitch(d + 4, octave), 8, 84)
                    else:
                        for deg, n in bars[b]:
                            line.note(key.pitch(deg, octave), n, 100 if n >= 4 else 92)
                elif what == "second":
                    if b % 2 == 1 and bars is not None:
                        line.rest(8)
                        line.note(key.pitch(bars[b][-1][0] - 2, octave - 1), 8, 76)
                    elif bars is None:
                        line.note(key.pitch(d, octave - 1), 16, 80)
                    else:
                        line.rest(16)
                elif what == "acc":
                    bar_of_accomp(line, key, d, style if kind != "C" else "pad", 4, 84, b)
                elif what == "bass":
                    bar_of_bass(line, key, d, style, 100, b, last=b == 7)
                elif what == "pad":
                    line.chord(key.chord(d, 4), 16, 64)
                elif what == "drums":
                    bar_of_drums(line, style if kind != "C" else "half", 96, b == 7, b == 0)
                else:
                    line.rest(16)
    # a two-bar intro before the loop: held tonic and dominant, the drums roll in;
    # each channel's own lines then start from the reader's defaults again
    intro = {ch: Line() for ch in plan["roles"]}
    for b, d in enumerate([0, 4]):
        for ch, role in plan["roles"].items():
            line, what, style = intro[ch], role.split(" ")[0], role.partition(" ")[2]
            if what in ("pad", "acc"):
                line.chord(key.chord(d, 4), 16, 76)
            elif what == "bass":
                line.note(key.pitch(d, 2), 16, 96)
            elif what == "drums":
                bar_of_drums(line, style, 90, b == 1, False)
            else:
                line.rest(16)
    for l in intro.values():
        l.mark()
    rows = text.split("\n")
    for ch, line in intro.items():
        first = next(i for i, r in enumerate(rows) if r.startswith("%d:" % ch))
        rows.insert(first, "%d: %s q7 v100 l4 o4 %s" % (ch, " ".join(w for w in line.text(6) if w), INTRO_TAG))
    text = "\n".join(rows)
    out = [text, MARK]
    for ch, line in lines.items():
        out += part_lines(ch, line.text(7 if ch != 10 else 4))
    return "\n".join(out) + "\n", have + 8 * bar_seconds * len(kinds) - 0.0


def main(argv):
    names = argv[1:] or sorted(PLANS) + sorted(EXTENSIONS)
    for name in names:
        text, seconds = compose(name, PLANS[name]) if name in PLANS else extend(name, EXTENSIONS[name])
        if seconds < 60:
            raise SystemExit("%s: the loop lasts only %.1f s" % (name, seconds))
        path = os.path.join(HERE, name + ".mml")
        with open(path + ".part", "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(path + ".part", path)
        print("%-14s loop %.1f s" % (name, seconds))


if __name__ == "__main__":
    main(sys.argv)
