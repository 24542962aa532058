#!/usr/bin/python3
"""Regenerates every Hullrun sound and the audio bank files.

    /usr/bin/python3 tools/audio/generate.py [--only SUBSTRING ...] [--out DIR]

Without --only everything is rebuilt; with it, only the sounds whose output path
contains one of the substrings (the bank files are always rewritten).
"""
import argparse
import os
import sys
import time

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import ambience  # noqa: E402
import banks  # noqa: E402
import dialogue  # noqa: E402
import music  # noqa: E402
import sfx  # noqa: E402
import stingers  # noqa: E402
from dsp import (band_gain, db, normalize, read_audio, remove_dc, spectral_shape,  # noqa: E402
                 trim_tail, write_ogg)

PEAK_DB = -3.0
# Vorbis can ring a little above the source's peak; past this we scale down and re-encode.
OVERSHOOT_DB = 0.6


def finish_one_shot(x):
    return normalize(trim_tail(remove_dc(x)), PEAK_DB)


def finish_loop(x):
    return normalize(spectral_shape(x, band_gain(low=18.0, order=1)), PEAK_DB)


def encode(path, x):
    """Encodes x, re-encoding it quieter when the decoded peak lands too far above the target."""
    write_ogg(path, x)
    decoded, _ = read_audio(path)
    peak = 20 * np.log10(np.max(np.abs(decoded)) / np.max(np.abs(x)))
    if peak > OVERSHOOT_DB:
        write_ogg(path, x * db(-peak))


def jobs():
    """(output path, builder) for every sound file the banks refer to."""
    for path, recipe in sfx.ONE_SHOTS.items():
        yield path, lambda r=recipe: {None: finish_one_shot(r())}
    for path, recipe in sfx.LOOPS.items():
        yield path, lambda r=recipe: {None: finish_loop(r())}
    for song in music.SONGS:
        yield song.prefix, lambda s=song: music.render_song(s, PEAK_DB)
    yield ambience.PATH, lambda: {None: finish_loop(ambience.ambience())}
    for path, recipe in stingers.STINGERS.items():
        yield path, lambda r=recipe: {None: finish_one_shot(r())}
    for path, line in dialogue.LINES.items():
        yield path, lambda l=line: {None: finish_one_shot(dialogue.render(l))}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--only", nargs="*", default=None)
    parser.add_argument("--out", default=os.path.join(HERE, "..", "..", "Resources", "audio"))
    args = parser.parse_args()
    out = os.path.abspath(args.out)
    for path, build in jobs():
        if args.only and not any(part in path for part in args.only):
            continue
        start = time.time()
        rendered = build()
        for suffix, data in rendered.items():
            target = path if suffix is None else path + suffix
            encode(os.path.join(out, target), np.asarray(data))
            print(f"{target:34s} {data.shape[0] / 44100.0:6.2f} s  {time.time() - start:5.1f} s to build",
                  flush=True)
    banks.write_all(out)
    print("banks written to", out)


if __name__ == "__main__":
    main()
