"""The radio lines of the patrol briefing, spoken by espeak-ng and made to sound
like a ship's radio: narrow band, a little overdriven, hiss, and a squelch
burst at each end of the transmission."""
import os
import subprocess
import tempfile

import numpy as np
from scipy import signal
from scipy.io import wavfile

from dsp import (SR, samples, white, env_ar, bandpass, highpass, lowpass, saturate, place, fade)

# The captain: low, slow and measured. The cadet: higher, quicker, a bit breathless.
CAPTAIN = {"voice": "en-gb-x-rp+m3", "pitch": 28, "speed": 138, "amplitude": 150}
CADET = {"voice": "en-us+anxiousAndy", "pitch": 72, "speed": 172, "amplitude": 150}

LINES = {
    "dialogue/line1.ogg": (CAPTAIN, "Cadet, this is the captain. Your orders: sweep the channel "
                                    "from the harbour mouth to the outer buoys."),
    "dialogue/line2.ogg": (CADET, "Aye aye, Captain. Sweep the channel. I... I'll do my best."),
    "dialogue/line3.ogg": (CADET, "Captain, what about the mines? The charts say the channel is full of them."),
    "dialogue/line4.ogg": (CAPTAIN, "Keep your shields up and your eyes open. Now move out."),
}


def speak(voice, text):
    """espeak-ng's rendering of text, resampled to 44.1 kHz floats."""
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "line.wav")
        subprocess.run(["espeak-ng", "-v", voice["voice"], "-p", str(voice["pitch"]),
                        "-s", str(voice["speed"]), "-a", str(voice["amplitude"]), "-w", path, text],
                       check=True)
        rate, data = wavfile.read(path)
    x = data.astype(np.float64) / 32768.0
    return signal.resample_poly(x, SR, rate)


def squelch(seed, length):
    n = samples(length)
    return bandpass(white(n, seed), 800.0, 3500.0) * env_ar(n, 0.003, length / 3)


def radio(speech, seed):
    """Telephone-band speech with light overdrive, hiss and squelch bursts."""
    voice = speech / np.max(np.abs(speech))
    voice = bandpass(voice, 320.0, 3100.0, order=3)
    voice = saturate(voice * 1.6, 2.0)
    voice = highpass(lowpass(voice, 3300.0, order=2), 280.0, order=2)
    lead, tail = samples(0.12), samples(0.2)
    n = lead + len(voice) + tail
    out = np.zeros(n)
    place(out, voice / np.max(np.abs(voice)), lead)
    hiss = bandpass(white(n, seed), 500.0, 4500.0) * 0.03
    out += fade(hiss, 0.02, 0.02)
    place(out, 0.35 * squelch(seed + 1, 0.09), 0)
    place(out, 0.4 * squelch(seed + 2, 0.16), lead + len(voice))
    return out


def render(line):
    voice, text = line
    seed = sum(map(ord, text)) % 10000
    return radio(speak(voice, text), seed)
