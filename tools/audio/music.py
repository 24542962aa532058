"""The two level songs, each as four loop layers of equal length.

Layers: pads (always heard), bass, drums and lead (added as the fight grows).
Every layer is rendered over a whole number of bars into a longer buffer whose
overhang (release tails) is folded back onto the start, and its reverb is
applied circularly, so the loop point is continuous. All four layers of a song
share one gain, chosen so their sum peaks at the target level.
"""
import numpy as np

import instruments as ins
from dsp import samples, rng, to_stereo, place, fold_loop, reverb_ir, reverb, db

TAIL_SECONDS = 4.0
MUSIC_HALL = reverb_ir(2.4, 1.7, seed=301, brightness=5500.0, predelay=0.02)
LAYERS = ("pads", "bass", "drums", "lead")


class Layer:
    """A stereo buffer that notes are dropped into, folded into a loop at the end."""

    def __init__(self, length, seed):
        self.length = length
        self.buffer = np.zeros((length + samples(TAIL_SECONDS), 2))
        self.random = rng(seed)

    def add(self, at_seconds, sound, pan=0.0, gain=1.0, jitter=0.004):
        """Places a note; a few ms of timing drift keeps it from sounding sequenced."""
        stereo = sound if sound.ndim == 2 else to_stereo(sound, pan)
        at = at_seconds + (self.random.uniform(-jitter, jitter) if at_seconds > jitter else 0.0)
        place(self.buffer, gain * stereo, samples(at) % self.length)

    def human(self, vel):
        return vel * self.random.uniform(0.9, 1.05)

    def loop(self, wet):
        return reverb(fold_loop(self.buffer, self.length), MUSIC_HALL, wet, loop=True)


class Song:
    def __init__(self, prefix, steps_per_bar, step_seconds, bars, build):
        self.prefix = prefix
        self.bars = bars
        self.bar = steps_per_bar * step_seconds
        self.step = step_seconds
        self.steps_per_bar = steps_per_bar
        self.length = samples(bars * self.bar)
        self.build = build

    def at(self, bar, step):
        return bar * self.bar + step * self.step


def play_melody(song, layer, bars_of_notes, voice, pan, gain, legato=0.92):
    """bars_of_notes: per bar, (midi or None, steps) pairs filling the bar."""
    for bar, notes in enumerate(bars_of_notes):
        step = 0
        for note, steps in notes:
            if note is not None:
                gate = steps * song.step * legato
                layer.add(song.at(bar, step), voice(note, gate, layer.human(1.0), bar * 16 + step),
                          pan=pan, gain=gain)
            step += steps
        if step != song.steps_per_bar:
            raise ValueError(f"{song.prefix}: bar {bar + 1} of the melody has {step} steps")


# ---------------------------------------------------------------- level 1: D minor, 6/8 jig

DM = {"voicing": (50, 57, 62, 65), "root": 38, "fifth": 45}
C = {"voicing": (48, 55, 60, 64), "root": 36, "fifth": 43}
BB = {"voicing": (46, 53, 58, 62), "root": 34, "fifth": 41}
A = {"voicing": (45, 52, 57, 61), "root": 33, "fifth": 40}
F = {"voicing": (53, 57, 60, 65), "root": 41, "fifth": 36}

LEVEL1_CHORDS = [DM, DM, C, C, BB, BB, A, A, DM, DM, F, F, C, C, A, A]

LEVEL1_TUNE = [
    [(69, 2), (74, 1), (74, 2), (76, 1)],
    [(77, 2), (76, 1), (74, 3)],
    [(76, 2), (72, 1), (72, 2), (74, 1)],
    [(76, 2), (77, 1), (79, 3)],
    [(77, 2), (74, 1), (70, 2), (74, 1)],
    [(77, 2), (79, 1), (77, 1), (76, 1), (74, 1)],
    [(76, 2), (73, 1), (69, 2), (73, 1)],
    [(76, 3), (81, 3)],
    [(81, 2), (77, 1), (74, 2), (77, 1)],
    [(81, 2), (82, 1), (81, 3)],
    [(84, 2), (81, 1), (77, 2), (81, 1)],
    [(79, 2), (77, 1), (76, 3)],
    [(79, 2), (76, 1), (72, 2), (76, 1)],
    [(79, 2), (81, 1), (79, 1), (77, 1), (76, 1)],
    [(76, 2), (73, 1), (76, 2), (81, 1)],
    [(79, 1), (77, 1), (76, 1), (73, 3)],
]


def build_level1(song):
    layers = {name: Layer(song.length, 310 + i) for i, name in enumerate(LAYERS)}
    pads, bass, drums, lead = (layers[name] for name in LAYERS)
    for bar, chord in enumerate(LEVEL1_CHORDS):
        voicing = chord["voicing"]
        if bar % 2 == 0:
            for i, note in enumerate(voicing):
                pads.add(song.at(bar, 0), ins.strings(note, 2 * song.bar + 0.15, 0.55, bar * 8 + i),
                         jitter=0.0)
        harp = [v + 12 for v in voicing]
        for step, index in enumerate((0, 1, 2, 3, 2, 1)):
            accent = 1.0 if step in (0, 3) else 0.75
            pads.add(song.at(bar, step), ins.pluck(harp[index], song.step, pads.human(0.32 * accent),
                                                   bar * 6 + step), pan=0.35 - 0.14 * index)

        r, fifth = chord["root"], chord["fifth"]
        for step, note, steps in ((0, r, 2), (2, r, 1), (3, fifth, 2), (5, r + 12, 1)):
            bass.add(song.at(bar, step), ins.bass(note, steps * song.step * 0.9,
                                                  bass.human(0.9 if step in (0, 3) else 0.7), bar))
        for step in (1, 2, 4, 5):
            vel = 0.3 if step in (1, 4) else 0.22
            for i, note in enumerate(voicing[1:]):
                bass.add(song.at(bar, step), ins.accordion(note, song.step * 0.55, bass.human(vel),
                                                           bar * 6 + i), pan=-0.35)

        fill = bar % 8 == 7
        for step in range(6):
            if fill and step >= 3:
                continue
            low = step in (0, 3)
            vel = (1.0, 0.4, 0.55, 0.85, 0.4, 0.55)[step]
            drums.add(song.at(bar, step), ins.bodhran(drums.human(vel), bar * 6 + step, low=low),
                      pan=0.1)
        drums.add(song.at(bar, 0), ins.kick(drums.human(0.75), bar), jitter=0.0)
        for step in (2, 5):
            drums.add(song.at(bar, step), ins.tambourine(drums.human(0.5), bar * 2 + step), pan=-0.4)
        if fill:
            for k, pitch in enumerate((180.0, 160.0, 140.0, 120.0, 105.0, 92.0)):
                drums.add(song.at(bar, 3 + k * 0.5), ins.tom(drums.human(0.55 + 0.07 * k), 900 + k, pitch),
                          pan=0.4 - 0.16 * k)
        if bar % 8 == 0:
            drums.add(song.at(bar, 0), ins.crash(0.6, 950 + bar), pan=0.3, jitter=0.0)

    play_melody(song, lead, LEVEL1_TUNE, ins.whistle, pan=-0.15, gain=0.7)
    return {"pads": pads.loop(0.4), "bass": bass.loop(0.12), "drums": 1.4 * drums.loop(0.15),
            "lead": lead.loop(0.3)}


# ---------------------------------------------------------------- level 2: E minor, 4/4 march

EM = {"voicing": (52, 59, 64, 67), "root": 40}
C2 = {"voicing": (48, 55, 60, 64), "root": 36}
G2 = {"voicing": (47, 55, 59, 62), "root": 43}
D2 = {"voicing": (50, 57, 62, 66), "root": 38}
AM2 = {"voicing": (45, 52, 57, 60), "root": 45}
B2 = {"voicing": (47, 54, 59, 63), "root": 35}

LEVEL2_CHORDS = [EM, EM, C2, C2, G2, G2, D2, D2, EM, EM, C2, C2, AM2, AM2, B2, B2]

LEVEL2_TUNE = [
    [(76, 2), (71, 1), (76, 1), (79, 2), (78, 1), (76, 1)],
    [(83, 4), (81, 2), (79, 2)],
    [(79, 2), (76, 1), (79, 1), (84, 2), (83, 1), (81, 1)],
    [(79, 6), (76, 2)],
    [(74, 2), (79, 1), (81, 1), (83, 2), (86, 2)],
    [(83, 4), (81, 2), (79, 2)],
    [(78, 2), (74, 1), (78, 1), (81, 2), (79, 1), (78, 1)],
    [(81, 6), (None, 2)],
    [(88, 3), (86, 1), (83, 2), (79, 2)],
    [(81, 2), (83, 2), (79, 2), (76, 2)],
    [(84, 3), (83, 1), (81, 2), (79, 2)],
    [(76, 4), (79, 4)],
    [(81, 3), (83, 1), (84, 2), (88, 2)],
    [(86, 2), (84, 2), (83, 2), (81, 2)],
    [(83, 3), (81, 1), (79, 2), (78, 2)],
    [(75, 4), (78, 2), (71, 2)],
]


def build_level2(song):
    layers = {name: Layer(song.length, 320 + i) for i, name in enumerate(LAYERS)}
    pads, bass, drums, lead = (layers[name] for name in LAYERS)
    for bar, chord in enumerate(LEVEL2_CHORDS):
        voicing = chord["voicing"]
        if bar % 2 == 0:
            for i, note in enumerate(voicing):
                pads.add(song.at(bar, 0), ins.strings(note, 2 * song.bar + 0.15, 0.5, 500 + bar * 8 + i),
                         jitter=0.0)
        pulse = (voicing[0] + 12, voicing[1] + 12, voicing[2] + 12, voicing[1] + 12)
        for step in range(0, 8):
            note = pulse[step % 4] if step % 2 else voicing[0] + 12
            vel = 0.3 if step % 2 == 0 else 0.22
            pads.add(song.at(bar, step), ins.pluck(note, song.step * 0.5, pads.human(vel), bar * 8 + step,
                                                   decay=0.25, brightness_tau=0.02, top=3500.0),
                     pan=-0.3 if step % 2 else 0.3)

        r = chord["root"]
        for step, offset in enumerate((0, 0, 12, 0, 0, 0, 12, 7)):
            bass.add(song.at(bar, step), ins.bass(r + offset, song.step * 0.8,
                                                  bass.human(0.9 if step in (0, 4) else 0.65), bar,
                                                  bright=0.18))

        fill = bar % 8 == 7
        sixteenth = song.step / 2
        for s in range(16):
            at = bar * song.bar + s * sixteenth
            if s in (0, 8, 11) and not (fill and s == 11):
                drums.add(at, ins.kick(drums.human(0.95 if s != 11 else 0.7), bar * 16 + s))
            if s in (4, 12) and not (fill and s == 12):
                drums.add(at, ins.snare(drums.human(0.8), bar * 16 + s), pan=-0.05)
            if s % 2 == 0 and not (fill and s >= 12):
                drums.add(at, ins.hat(drums.human(0.5 if s % 4 == 0 else 0.32), bar * 16 + s,
                                      open_hat=s == 14), pan=0.35)
        if bar % 2 == 0:
            drums.add(song.at(bar, 0), ins.taiko(0.5, 960 + bar), pan=-0.1, jitter=0.0)
        if fill:
            for k, pitch in enumerate((190.0, 170.0, 140.0, 110.0)):
                drums.add(bar * song.bar + (12 + k) * sixteenth,
                          ins.tom(drums.human(0.7 + 0.06 * k), 970 + k, pitch), pan=0.4 - 0.25 * k)
        if bar % 8 == 0:
            drums.add(song.at(bar, 0), ins.crash(0.65, 990 + bar), pan=0.25, jitter=0.0)

    play_melody(song, lead, LEVEL2_TUNE, ins.brass, pan=-0.1, gain=1.0)
    low_voice = [[(n - 12 if n is not None else None, s) for n, s in bar] for bar in LEVEL2_TUNE]
    play_melody(song, lead, low_voice, ins.brass, pan=0.25, gain=0.4)
    return {"pads": pads.loop(0.35), "bass": bass.loop(0.08), "drums": drums.loop(0.12),
            "lead": lead.loop(0.28)}


LEVEL1_EIGHTH = 60.0 / (76.0 * 3.0)
LEVEL2_EIGHTH = 60.0 / 138.0 / 2.0

SONGS = [
    Song("music/level1", 6, LEVEL1_EIGHTH, 16, build_level1),
    Song("music/level2", 8, LEVEL2_EIGHTH, 16, build_level2),
]


def render_song(song, peak_db):
    """Renders the layers and scales them together so the full mix peaks at peak_db."""
    layers = song.build(song)
    mix = sum(layers.values())
    gain = db(peak_db) / np.max(np.abs(mix))
    return {f"_{name}.ogg": layers[name] * gain for name in LAYERS}
