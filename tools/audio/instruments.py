"""Synthesised instruments for the music: each returns one note as samples.

Tones come from band-limited wavetables, so a note costs the same whatever its
number of harmonics; brightness that changes over a note is a crossfade
between a bright and a dark table.
"""
import numpy as np

from dsp import (SR, samples, timeline, white, rng, env_ar, lowpass, highpass, bandpass,
                 resonator, midi_hz, saw_partials, pulse_partials, to_stereo)

TABLE_SIZE = 4096


def wavetable(partials, top_hz, base_hz):
    """One period holding the partials that stay below top_hz for a note at base_hz."""
    phase = np.arange(TABLE_SIZE) / TABLE_SIZE
    table = np.zeros(TABLE_SIZE)
    for k, amp in enumerate(partials, start=1):
        if k * base_hz > min(top_hz, 0.45 * SR):
            break
        table += amp * np.sin(2 * np.pi * k * phase)
    return table / (np.max(np.abs(table)) + 1e-12)


def table_osc(table, freq, n, phase0=0.0):
    """Reads a wavetable at a constant or per-sample frequency (linear interpolation)."""
    if np.isscalar(freq):
        ph = phase0 + np.arange(n) * freq / SR
    else:
        ph = phase0 + np.concatenate([[0.0], np.cumsum(freq[:-1])]) / SR
    pos = (ph % 1.0) * TABLE_SIZE
    i = pos.astype(int)
    frac = pos - i
    return table[i] * (1 - frac) + table[(i + 1) % TABLE_SIZE] * frac


def vibrato(n, rate, depth_cents, delay, seed):
    t = timeline(n)
    onset = np.clip((t - delay) / 0.25, 0.0, 1.0)
    wobble = np.sin(2 * np.pi * rate * t + rng(seed).uniform(0, 2 * np.pi))
    return 2.0 ** (depth_cents * onset * wobble / 1200.0)


def gate_env(n, attack, release, gate, decay_tau=None):
    """Attack, optional decay during the held note, release after the gate."""
    t = timeline(n)
    held = np.minimum(t / max(attack, 1e-4), 1.0)
    if decay_tau:
        held = held * np.exp(-np.maximum(t - attack, 0.0) / decay_tau)
    g = min(n - 1, samples(gate))
    level = held[g]
    after = level * np.exp(-np.maximum(t - gate, 0.0) / max(release, 1e-4))
    return np.where(t < gate, held, after)


def tail_len(gate, release):
    return samples(gate + 6.0 * release + 0.01)


# ---------------------------------------------------------------- pitched voices

def strings(note, gate, vel, seed):
    """Three slightly detuned bowed voices spread across the stereo field."""
    f = midi_hz(note)
    n = tail_len(gate, 0.45)
    table = wavetable(saw_partials(60, 1.25), 4500.0, f)
    env = gate_env(n, 0.35, 0.45, gate)
    out = np.zeros((n, 2))
    for i, (cents, pan) in enumerate([(-7, -0.6), (0, 0.0), (6, 0.6)]):
        vib = vibrato(n, 4.8 + 0.3 * i, 9.0, 0.2, seed + i)
        voice = table_osc(table, f * 2 ** (cents / 1200.0) * vib, n, phase0=0.31 * i)
        out += to_stereo(voice, pan)
    out = lowpass(out, 3200.0)
    return vel * 0.33 * out * env[:, None]


def pluck(note, gate, vel, seed, decay=1.1, brightness_tau=0.07, top=6000.0):
    """Harp-like pluck: bright at the strike, mellowing as it rings."""
    f = midi_hz(note)
    n = tail_len(min(gate, decay * 2), 0.15)
    bright = table_osc(wavetable(saw_partials(60, 1.1), top, f), f, n)
    dark = table_osc(wavetable([1.0, 0.25, 0.08], top, f), f, n)
    t = timeline(n)
    mix = np.exp(-t / brightness_tau)
    env = gate_env(n, 0.002, 0.15, min(gate + 0.5, decay * 2), decay_tau=decay)
    return vel * (dark * (1 - mix) + bright * mix) * env


def bass(note, gate, vel, seed, bright=0.12):
    """Round plucked bass with a firm attack."""
    f = midi_hz(note)
    n = tail_len(gate, 0.06)
    bright_t = table_osc(wavetable(saw_partials(40, 1.2), 2500.0, f), f, n)
    dark_t = table_osc(wavetable([1.0, 0.35, 0.12, 0.05], 2500.0, f), f, n)
    t = timeline(n)
    mix = np.exp(-t / bright)
    env = gate_env(n, 0.004, 0.06, gate, decay_tau=0.9)
    thump = np.sin(2 * np.pi * f * t) * np.exp(-t / 0.05)
    return vel * ((dark_t * (1 - mix) + bright_t * mix) * env + 0.3 * thump * env)


def accordion(note, gate, vel, seed):
    """Two reeds tuned a few cents apart (the musette beat) through a boxy body."""
    f = midi_hz(note)
    n = tail_len(gate, 0.05)
    table = wavetable(pulse_partials(50, 0.3), 5000.0, f)
    reeds = table_osc(table, f * 2 ** (-5 / 1200.0), n) + table_osc(table, f * 2 ** (6 / 1200.0), n, 0.4)
    body = resonator(reeds, 1100.0, 1.2) * 0.6 + lowpass(reeds, 2500.0)
    return vel * 0.5 * body * gate_env(n, 0.025, 0.05, gate)


def whistle(note, gate, vel, seed):
    """Tin whistle: nearly pure tone, breathy onset, a little scoop and late vibrato."""
    f = midi_hz(note)
    n = tail_len(gate, 0.07)
    t = timeline(n)
    scoop = 2.0 ** (-35.0 * np.exp(-t / 0.025) / 1200.0)
    freq = f * scoop * vibrato(n, 5.6, 14.0, 0.18, seed)
    tone = table_osc(wavetable([1.0, 0.12, 0.05, 0.02], 9000.0, f), freq, n)
    breath = bandpass(white(n, seed), 1200.0, 7000.0)
    breath_env = 0.12 * np.exp(-t / 0.04) + 0.02
    env = gate_env(n, 0.02, 0.07, gate)
    return vel * (tone + breath * breath_env) * env


def brass(note, gate, vel, seed, attack=0.05):
    """Horn section tone: brightens as the note swells, two players in unison."""
    f = midi_hz(note)
    n = tail_len(gate, 0.07)
    bright = wavetable(saw_partials(50, 1.0), 6000.0, f)
    dark = wavetable(saw_partials(50, 2.2), 6000.0, f)
    env = gate_env(n, attack, 0.07, gate)
    out = np.zeros(n)
    for i, cents in enumerate((-4, 5)):
        freq = f * 2 ** (cents / 1200.0) * vibrato(n, 5.2 + 0.4 * i, 10.0, 0.25, seed + i)
        out += (table_osc(dark, freq, n, 0.2 * i) * (1 - env * 0.7)
                + table_osc(bright, freq, n, 0.2 * i) * env * 0.7)
    return vel * 0.5 * lowpass(out, 4000.0) * env


def bell(note, length, vel, seed):
    """Glockenspiel-like bar: inharmonic partials, the high ones dying first."""
    f = midi_hz(note)
    n = samples(length)
    t = timeline(n)
    parts = [(1.0, 1.0, 0.9), (2.76, 0.35, 0.3), (5.4, 0.15, 0.12), (8.93, 0.06, 0.05)]
    x = sum(a * np.sin(2 * np.pi * f * r * t) * np.exp(-t / tau) for r, a, tau in parts)
    return vel * x * np.minimum(t / 0.001, 1.0)


# ---------------------------------------------------------------- percussion

def _sweep_sine(start, end, drop, tau, n):
    t = timeline(n)
    freq = end + (start - end) * np.exp(-t / drop)
    return np.sin(2 * np.pi * np.cumsum(freq) / SR) * np.exp(-t / tau) * np.minimum(t / 0.001, 1.0)


def kick(vel, seed):
    n = samples(0.6)
    click = highpass(white(n, seed), 2500.0) * env_ar(n, 0.0003, 0.003)
    return vel * (_sweep_sine(160.0, 52.0, 0.03, 0.16, n) + 0.25 * click)


def snare(vel, seed):
    n = samples(0.5)
    tone = _sweep_sine(240.0, 185.0, 0.02, 0.06, n)
    rattle = bandpass(white(n, seed), 1500.0, 9000.0) * env_ar(n, 0.001, 0.11)
    return vel * (0.6 * tone + 0.9 * rattle)


def bodhran(vel, seed, low=True):
    """Frame drum: low open stroke or a higher tipped tap, with skin noise."""
    n = samples(0.5)
    pitch = 95.0 if low else 165.0
    tone = _sweep_sine(pitch * 1.4, pitch, 0.015, 0.16 if low else 0.07, n)
    skin = bandpass(white(n, seed), 300.0, 2500.0) * env_ar(n, 0.0005, 0.02)
    return vel * (tone + 0.6 * skin)


def tambourine(vel, seed):
    n = samples(0.35)
    noise = highpass(white(n, seed), 5000.0)
    jingle = (resonator(noise, 7200.0, 12) + resonator(noise, 9800.0, 14)
              + 0.4 * noise) * env_ar(n, 0.002, 0.07)
    return vel * 0.5 * jingle


def hat(vel, seed, open_hat=False):
    n = samples(0.6 if open_hat else 0.12)
    noise = highpass(white(n, seed), 6500.0)
    metal = resonator(noise, 8400.0, 8) + resonator(noise, 10600.0, 10) + noise
    return vel * 0.4 * metal * env_ar(n, 0.0005, 0.18 if open_hat else 0.025)


def tom(vel, seed, pitch):
    n = samples(0.7)
    skin = lowpass(white(n, seed), 1500.0) * env_ar(n, 0.0005, 0.03)
    return vel * (_sweep_sine(pitch * 1.5, pitch, 0.02, 0.25, n) + 0.4 * skin)


def crash(vel, seed):
    n = samples(2.6)
    noise = highpass(white(n, seed), 3500.0)
    shimmer = noise + 0.5 * resonator(noise, 5200.0, 4) + 0.5 * resonator(noise, 7700.0, 5)
    return vel * 0.35 * shimmer * env_ar(n, 0.002, 0.9)


def taiko(vel, seed):
    n = samples(1.2)
    body = _sweep_sine(90.0, 58.0, 0.05, 0.35, n)
    skin = lowpass(white(n, seed), 900.0) * env_ar(n, 0.001, 0.05)
    return vel * (body + 0.5 * skin)


def timpani(note, vel, seed, length=2.0):
    f = midi_hz(note)
    n = samples(length)
    t = timeline(n)
    parts = [(1.0, 1.0, 0.9), (1.5, 0.5, 0.6), (1.98, 0.35, 0.45), (2.44, 0.2, 0.3)]
    glide = 1.0 + 0.02 * np.exp(-t / 0.05)
    x = sum(a * np.sin(2 * np.pi * np.cumsum(f * r * glide) / SR) * np.exp(-t / tau)
            for r, a, tau in parts)
    mallet = lowpass(white(n, seed), 1200.0) * env_ar(n, 0.0005, 0.015)
    return vel * (x * np.minimum(t / 0.002, 1.0) + 0.5 * mallet)
