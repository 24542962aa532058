"""Signal building blocks shared by every Hullrun sound recipe.

Everything works on float64 numpy arrays at 44.1 kHz: mono sounds are 1-D,
stereo sounds are (samples, 2). Randomness always comes from an explicit seed so
that regenerating the content gives byte-identical PCM before encoding.
"""
import os
import subprocess
import tempfile
import zlib

import numpy as np
from scipy import signal
from scipy.io import wavfile

SR = 44100


def samples(seconds):
    return int(round(seconds * SR))


def rng(seed):
    return np.random.default_rng(seed)


def timeline(n):
    return np.arange(n) / SR


def db(value):
    return 10.0 ** (value / 20.0)


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


# ---------------------------------------------------------------- oscillators

def phase_of(freq, n=None):
    """Running phase (in cycles) of a constant or per-sample frequency."""
    if np.isscalar(freq):
        return np.arange(n) * (freq / SR)
    return np.cumsum(freq) / SR


def sine(freq, n=None, phase0=0.0):
    return np.sin(2 * np.pi * (phase_of(freq, n) + phase0))


def additive(freq, partials, n=None, nyquist_guard=0.45):
    """Sum of harmonics k*freq with amplitude partials[k-1] (scalar or per-sample).

    Harmonics that would pass 0.45*SR at the highest frequency are dropped, which
    keeps saw- and pulse-like tones free of aliasing without oversampling.
    """
    ph = phase_of(freq, n)
    top = freq if np.isscalar(freq) else float(np.max(freq))
    out = np.zeros(len(ph))
    for k, amp in enumerate(partials, start=1):
        if k * top >= nyquist_guard * SR:
            break
        if np.isscalar(amp) and amp == 0:
            continue
        out += amp * np.sin(2 * np.pi * k * ph)
    return out


def saw_partials(count, tilt=1.0):
    return [1.0 / k ** tilt for k in range(1, count + 1)]


def square_partials(count, tilt=1.0):
    return [(1.0 / k ** tilt if k % 2 else 0.0) for k in range(1, count + 1)]


def pulse_partials(count, width):
    return [abs(np.sin(np.pi * k * width)) / k for k in range(1, count + 1)]


# ---------------------------------------------------------------- envelopes

def env_ar(n, attack, release_tau, hold=0.0):
    """Linear attack, optional hold, exponential release (tau in seconds)."""
    t = timeline(n)
    a = max(attack, 1e-4)
    e = np.minimum(t / a, 1.0)
    after = np.maximum(t - a - hold, 0.0)
    return e * np.exp(-after / release_tau)


def env_adsr(n, attack, decay, sustain, release, gate):
    """Classic ADSR; gate is the note length in seconds, release follows it."""
    t = timeline(n)
    e = np.where(t < attack, t / max(attack, 1e-4),
                 sustain + (1 - sustain) * np.exp(-(t - attack) / max(decay, 1e-4)))
    at_gate = (gate / max(attack, 1e-4) if gate < attack
               else sustain + (1 - sustain) * np.exp(-(gate - attack) / max(decay, 1e-4)))
    rel = at_gate * np.exp(-(t - gate) / max(release, 1e-4))
    return np.where(t < gate, e, rel)


def ramp(n, points):
    """Piecewise-linear curve through (seconds, value) points."""
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return np.interp(timeline(n), xs, ys)


def fade(x, fade_in=0.0, fade_out=0.0):
    y = x.copy()
    a, b = samples(fade_in), samples(fade_out)
    if a:
        y[:a] *= (np.linspace(0, 1, a) ** 2)[:, None] if y.ndim == 2 else np.linspace(0, 1, a) ** 2
    if b:
        curve = np.linspace(1, 0, b) ** 2
        y[-b:] *= curve[:, None] if y.ndim == 2 else curve
    return y


# ---------------------------------------------------------------- noise & filters

def white(n, seed):
    return rng(seed).standard_normal(n)


def sos_filter(x, kind, cutoff, order=2):
    sos = signal.butter(order, cutoff, btype=kind, fs=SR, output="sos")
    return signal.sosfilt(sos, x, axis=0)


def lowpass(x, cutoff, order=2):
    return sos_filter(x, "lowpass", cutoff, order)


def highpass(x, cutoff, order=2):
    return sos_filter(x, "highpass", cutoff, order)


def bandpass(x, low, high, order=2):
    return sos_filter(x, "bandpass", [low, high], order)


def resonator(x, freq, q):
    """Two-pole resonant band-pass (a struck body mode when fed a transient)."""
    b, a = signal.iirpeak(freq, q, fs=SR)
    return signal.lfilter(b, a, x, axis=0)


def swept(x, kind, cutoff, q=0.707, block=64):
    """Time-varying biquad: cutoff is a per-sample array, applied block by block.

    The state-variable form keeps its integrator state meaningful when the
    coefficients change, so sweeps stay click-free.
    """
    n = len(x)
    y = np.zeros(n)
    ic1 = ic2 = 0.0
    k = 1.0 / q
    for start in range(0, n, block):
        fc = min(float(cutoff[min(start, n - 1)]), 0.45 * SR)
        g = np.tan(np.pi * fc / SR)
        a1 = 1.0 / (1.0 + g * (g + k))
        a2 = g * a1
        a3 = g * a2
        for i in range(start, min(start + block, n)):
            v3 = x[i] - ic2
            v1 = a1 * ic1 + a2 * v3
            v2 = ic2 + a2 * ic1 + a3 * v3
            ic1 = 2 * v1 - ic1
            ic2 = 2 * v2 - ic2
            if kind == "lowpass":
                y[i] = v2
            elif kind == "bandpass":
                y[i] = v1 * k
            else:
                y[i] = x[i] - k * v1 - v2
    return y


def spectral_shape(x, gain_of_hz):
    """Zero-phase filter applied on the whole buffer through its spectrum.

    The spectrum of a buffer treats it as one period of an endless signal, so a
    loop filtered this way stays continuous across its seam.
    """
    spec = np.fft.rfft(x, axis=0)
    freqs = np.fft.rfftfreq(x.shape[0], 1.0 / SR)
    gain = gain_of_hz(freqs)
    spec *= gain[:, None] if x.ndim == 2 else gain
    return np.fft.irfft(spec, n=x.shape[0], axis=0)


def smooth_random(n, rate_hz, seed):
    """Slow random wobble in -1..1 that is periodic over n samples."""
    x = white(n, seed)
    y = spectral_shape(x, lambda f: 1.0 / (1.0 + (f / max(rate_hz, 1e-3)) ** 4))
    return y / (np.max(np.abs(y)) + 1e-12)


def band_gain(low=None, high=None, order=2):
    """Magnitude of Butterworth high/low edges, for spectral_shape."""
    def gain(f):
        g = np.ones_like(f)
        if high is not None:
            g /= np.sqrt(1.0 + (f / high) ** (2 * order))
        if low is not None:
            safe = np.maximum(f, 1e-6)
            g /= np.sqrt(1.0 + (low / safe) ** (2 * order))
        return g
    return gain


def saturate(x, drive):
    return np.tanh(drive * x) / np.tanh(drive)


# ---------------------------------------------------------------- space

def to_stereo(x, pan=0.0):
    """Equal-power pan of a mono signal, pan in -1 (left) .. 1 (right)."""
    angle = (pan + 1) * np.pi / 4
    return np.stack([x * np.cos(angle), x * np.sin(angle)], axis=1)


def reverb_ir(seconds, decay, seed, brightness=6000.0, predelay=0.012):
    """Stereo impulse response: decorrelated decaying noise, darker as it fades."""
    n = samples(seconds)
    t = timeline(n)
    r = rng(seed)
    channels = []
    for _ in range(2):
        noise = r.standard_normal(n) * np.exp(-t * 6.91 / decay)
        early = lowpass(noise, brightness)
        late = lowpass(noise, brightness / 4)
        mix = np.linspace(0.0, 1.0, n)
        channels.append(early * (1 - mix) + late * mix)
    ir = np.stack(channels, axis=1)
    ir = np.concatenate([np.zeros((samples(predelay), 2)), ir])
    return ir / np.sqrt(np.sum(ir ** 2) / 2)


def reverb(x, ir, wet, loop=False):
    """Adds the reverb of x (mono or stereo in, stereo out).

    With loop=True the convolution wraps around, so the tail of the end of a
    loop rings into its beginning exactly as it would when the loop repeats.
    """
    src = x if x.ndim == 2 else np.stack([x, x], axis=1)
    if loop:
        n = src.shape[0]
        if ir.shape[0] > n:
            raise ValueError("reverb tail longer than the loop")
        spec_x = np.fft.rfft(src, axis=0)
        spec_ir = np.fft.rfft(ir, n=n, axis=0)
        tail = np.fft.irfft(spec_x * spec_ir, n=n, axis=0)
        return src + wet * tail
    tail = signal.fftconvolve(src, ir, axes=0)
    out = np.zeros_like(tail)
    out[:src.shape[0]] += src
    return out + wet * tail


# ---------------------------------------------------------------- assembly

def place(buffer, sound, at):
    """Adds sound into buffer at sample offset at (clipped to the buffer)."""
    if at >= buffer.shape[0]:
        return
    end = min(buffer.shape[0], at + sound.shape[0])
    buffer[at:end] += sound[:end - at]


def fold_loop(x, n):
    """Wraps everything past sample n onto the start: a seamless n-sample loop."""
    out = x[:n].copy()
    tail = x[n:]
    while tail.shape[0]:
        m = min(n, tail.shape[0])
        out[:m] += tail[:m]
        tail = tail[m:]
    return out


def trim_tail(x, floor_db=-60.0, pad=0.02):
    """Cuts the silence after the sound's tail, with a short fade at the cut."""
    level = np.abs(x) if x.ndim == 1 else np.max(np.abs(x), axis=1)
    threshold = np.max(level) * db(floor_db)
    above = np.nonzero(level > threshold)[0]
    end = min(len(level), (above[-1] if len(above) else 0) + samples(pad))
    return fade(x[:end], fade_out=min(0.02, end / SR / 4))


def normalize(x, peak_db=-3.0):
    peak = np.max(np.abs(x))
    return x * (db(peak_db) / peak) if peak > 0 else x


def remove_dc(x):
    return highpass(x, 18.0, order=1)


# ---------------------------------------------------------------- output

def write_ogg(path, x, quality=4):
    """Encodes x as Ogg Vorbis through a dithered 16-bit WAV."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    dither = (rng(len(x)).random(x.shape) - rng(len(x) + 1).random(x.shape)) / 32768.0
    pcm = np.clip(np.round((x + dither) * 32767.0), -32768, 32767).astype(np.int16)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "sound.wav")
        wavfile.write(wav, SR, pcm)
        # A serial number derived from the file name keeps regenerated files byte-identical.
        serial = zlib.crc32(os.path.basename(path).encode()) & 0x7FFFFFFF
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", str(serial), "-o", path, wav],
                       check=True)


def read_audio(path):
    """Decodes an .ogg (or reads a .wav) into float samples and its rate."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = path
        if path.endswith(".ogg"):
            wav = os.path.join(tmp, "decoded.wav")
            subprocess.run(["oggdec", "-Q", "-o", wav, path], check=True)
        rate, data = wavfile.read(wav)
    if data.dtype == np.int16:
        data = data.astype(np.float64) / 32768.0
    return data.astype(np.float64), rate
