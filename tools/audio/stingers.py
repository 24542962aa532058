"""Short musical cues: the splash screen fanfare, the studio logo and the defeat cue."""
import numpy as np

import instruments as ins
from dsp import (samples, timeline, white, swept, env_ar, to_stereo, place, reverb,
                 reverb_ir)

STAGE = reverb_ir(3.0, 2.4, seed=401, brightness=6000.0, predelay=0.025)


def score(length):
    return np.zeros((samples(length), 2))


def put(buffer, at, sound, pan=0.0, gain=1.0):
    place(buffer, gain * (sound if sound.ndim == 2 else to_stereo(sound, pan)), samples(at))


def splash_stinger():
    """A bright D major fanfare: timpani roll, a brass pickup, the full chord."""
    x = score(4.6)
    for k in range(14):
        put(x, 0.035 * k, ins.timpani(38, 0.15 + 0.04 * k, 410 + k, 0.8), pan=-0.2)
    for k, at in enumerate((0.26, 0.37, 0.48)):
        put(x, at, ins.brass(69, 0.08, 0.7, 420 + k, attack=0.015), pan=-0.1)
    hit = 0.6
    for i, note in enumerate((50, 57, 62, 66, 69, 74)):
        put(x, hit, ins.brass(note, 1.9, 0.55, 430 + i, attack=0.03), pan=-0.4 + 0.16 * i)
    put(x, hit, ins.brass(38, 1.9, 0.6, 440, attack=0.03))
    for i, note in enumerate((62, 66, 69, 74)):
        put(x, hit, ins.strings(note, 2.2, 0.6, 450 + i))
    put(x, hit, ins.timpani(38, 1.0, 460, 2.5), pan=-0.2)
    put(x, hit, ins.crash(0.8, 461), pan=0.3)
    for k, note in enumerate((86, 90, 93, 98)):
        put(x, hit + 0.07 * k, ins.bell(note, 1.8, 0.25, 470 + k), pan=0.5 - 0.2 * k)
    return reverb(x, STAGE, 0.3)


def logo_stinger():
    """A rising shimmer that lands on a bell chord over a low boom."""
    x = score(5.0)
    rise = 0.9
    n = samples(rise + 0.3)
    t = timeline(n)
    whoosh = swept(white(n, 480), "bandpass", 200.0 * (4000.0 / 200.0) ** np.clip(t / rise, 0, 1), q=2.0)
    whoosh *= np.clip(t / rise, 0, 1) ** 2 * env_ar(n, 0.001, 0.08, hold=rise)
    put(x, 0.0, whoosh, gain=0.35)
    for k, note in enumerate((67, 71, 74, 79, 83)):
        put(x, 0.55 + 0.07 * k, ins.pluck(note, 0.4, 0.35, 481 + k), pan=-0.4 + 0.2 * k)
    put(x, rise, ins.taiko(0.9, 490))
    put(x, rise, ins.timpani(31, 0.6, 491, 2.5))
    for k, note in enumerate((79, 83, 86, 93)):
        put(x, rise + 0.015 * k, ins.bell(note, 3.0, 0.35, 492 + k), pan=-0.3 + 0.2 * k)
    for i, note in enumerate((55, 62, 67, 71)):
        put(x, rise, ins.strings(note, 1.8, 0.45, 500 + i))
    return reverb(x, STAGE, 0.4)


def lose():
    """A slow horn line falling to A minor over sombre strings."""
    x = score(7.0)
    line = [(64, 0.0, 0.6), (62, 0.6, 0.6), (60, 1.2, 0.6), (59, 1.8, 0.8), (57, 2.6, 2.2)]
    for i, (note, at, gate) in enumerate(line):
        put(x, at, ins.brass(note, gate * 0.95, 0.8, 510 + i, attack=0.12), pan=-0.15)
    chords = [((45, 52, 57, 60), 0.0, 1.2), ((41, 53, 57, 60), 1.2, 0.6),
              ((40, 52, 56, 59), 1.8, 0.8), ((33, 45, 52, 57, 60), 2.6, 2.4)]
    for c, (notes, at, gate) in enumerate(chords):
        for i, note in enumerate(notes):
            put(x, at, ins.strings(note, gate + 0.1, 0.5, 520 + 10 * c + i))
    put(x, 2.6, ins.timpani(33, 0.6, 560, 3.0), pan=0.1)
    return reverb(x, STAGE, 0.35)


STINGERS = {
    "music/splash_stinger.ogg": splash_stinger,
    "music/logo_stinger.ogg": logo_stinger,
    "music/lose.ogg": lose,
}
