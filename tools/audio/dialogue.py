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

# The captain: low and clipped. The cadet: higher, quicker, a bit breathless.
CAPTAIN = {"voice": "en-gb-x-rp+m3", "pitch": 28, "speed": 175, "amplitude": 150}
CADET = {"voice": "en-us+anxiousAndy", "pitch": 72, "speed": 190, "amplitude": 150}

# The dialogue shows a line's text 6, 11, 13 and 16 s after it opens, and the last line's text goes at
# 17 s, so each line must be spoken before the next text (or the end of the last) comes: within 5, 2, 3
# and 1 s. The last line is the captain's order, given quicker, and only its closing squelch runs on.
CAPTAIN_ORDER = dict(CAPTAIN, speed=265)
LINES = {
    "dialogue/line1.ogg": (CAPTAIN, "Cadet, this is the captain. Sweep the channel out to the buoys."),
    "dialogue/line2.ogg": (CADET, "Aye aye, Captain!"),
    "dialogue/line3.ogg": (CADET, "Captain, what about the mines?"),
    "dialogue/line4.ogg": (CAPTAIN_ORDER, "Shields up, move out."),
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
    # espeak-ng pads its rendering with silence at both ends; the radio adds its own lead and tail.
    heard = np.nonzero(np.abs(x) > 0.01)[0]
    if len(heard):
        x = x[heard[0]:heard[-1] + 1]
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
    lead, tail = samples(0.08), samples(0.17)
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
