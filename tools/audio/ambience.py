"""The sea bed of every level: swells breaking, a low surf rumble, gulls far off.

Noise beds are shaped through the whole loop's spectrum (so they are periodic)
and the waves and gulls are events folded around the loop end.
"""
import numpy as np

from dsp import (SR, samples, timeline, white, rng, spectral_shape, band_gain, smooth_random,
                 bandpass, lowpass, to_stereo, place, fold_loop, reverb, reverb_ir)

LOOP_SECONDS = 30.0
PATH = "music/ambience_sea.ogg"
FAR = reverb_ir(2.5, 2.2, seed=601, brightness=3500.0, predelay=0.04)


def stereo_bed(n, seed, gain_of_hz):
    return np.stack([spectral_shape(white(n, seed + c), gain_of_hz) for c in range(2)], axis=1)


def swell_envelope(n, seed):
    """One envelope per channel: waves rise slowly, break and wash out."""
    r = rng(seed)
    env = np.zeros((n + samples(10.0), 2))
    t = 0.0
    while t < n / SR:
        length = samples(9.0)
        tt = timeline(length)
        rise = r.uniform(1.2, 2.0)
        shape = np.where(tt < rise, (tt / rise) ** 2, np.exp(-(tt - rise) / r.uniform(1.8, 3.0)))
        pan = r.uniform(-0.6, 0.6)
        place(env, r.uniform(0.6, 1.0) * np.stack([shape * (1 - pan) / 2, shape * (1 + pan) / 2], axis=1),
              samples(t))
        t += r.uniform(4.0, 6.5)
    return fold_loop(env, n)


def gull(seed):
    """One 'kyow' call of two or three syllables."""
    r = rng(seed)
    out = np.zeros(samples(1.4))
    at = 0.0
    for _ in range(int(r.integers(2, 4))):
        length = r.uniform(0.22, 0.32)
        n = samples(length)
        t = timeline(n) / length
        top = r.uniform(1350.0, 1650.0)
        freq = np.interp(t, [0.0, 0.3, 1.0], [top * 0.75, top, top * 0.55])
        ph = np.cumsum(freq) / SR
        tone = sum(a * np.sin(2 * np.pi * k * ph) for k, a in enumerate([1.0, 0.7, 0.45, 0.25, 0.12], 1))
        rough = 1.0 + 0.3 * np.sin(2 * np.pi * 42.0 * timeline(n))
        env = np.minimum(t / 0.08, 1.0) * np.clip((1.0 - t) / 0.4, 0.0, 1.0)
        place(out, bandpass(tone * rough * env, 900.0, 4200.0), samples(at))
        at += length + r.uniform(0.05, 0.12)
    return out


def ambience():
    n = samples(LOOP_SECONDS)
    swell = swell_envelope(n, 602)
    wash_dark = stereo_bed(n, 610, lambda f: band_gain(60.0, 700.0)(f) / np.sqrt(np.maximum(f, 20.0) / 100.0))
    wash_bright = stereo_bed(n, 620, band_gain(900.0, 6000.0))
    foam = stereo_bed(n, 630, band_gain(2500.0, 9000.0))
    foam_flicker = 0.6 + 0.4 * np.abs(np.stack([smooth_random(n, 14.0, 640 + c) for c in range(2)], axis=1))
    rumble = stereo_bed(n, 650, band_gain(25.0, 160.0, order=3))
    for bed in (wash_dark, wash_bright, foam, rumble):
        bed /= np.std(bed)
    drift = 0.85 + 0.15 * np.stack([smooth_random(n, 0.15, 660 + c) for c in range(2)], axis=1)
    sea = (0.55 * rumble * drift
           + wash_dark * (0.25 + 0.8 * swell)
           + wash_bright * (0.03 + 0.35 * swell ** 2)
           + foam * foam_flicker * (0.02 + 0.12 * swell ** 3))

    birds = np.zeros((n + samples(2.0), 2))
    r = rng(670)
    for k, at in enumerate((2.5, 9.0, 9.9, 17.5, 24.0)):
        call = lowpass(gull(680 + k), 3000.0)
        place(birds, to_stereo(call, r.uniform(-0.8, 0.8)) * r.uniform(0.5, 1.0), samples(at))
    birds = reverb(fold_loop(birds, n), FAR, 1.2, loop=True)
    return sea + 0.18 * birds / np.max(np.abs(birds)) * np.max(np.abs(sea))
