#!/usr/bin/python3
"""Listen-check by analysis of the encoded sounds.

    /usr/bin/python3 tools/audio/check.py [DIR] [--spectrograms OUTDIR]

Prints, for every .ogg under DIR (default Resources/audio): rate, channels,
length, peak and RMS in dBFS. For the loops the banks mark as looping it also
measures the seam: the sample step from the last sample to the first compared
with the largest step inside the loop, and the RMS of the last and first 10 ms.
Exits non-zero when a file is not 44.1 kHz, peaks above -1 dBFS or below -6 dBFS
(for song layers: when all layers of the song together do), a loop's seam jumps
more than the loop does anywhere else, or music layers of one song differ in
length.
"""
import argparse
import json
import os
import sys

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from dsp import read_audio  # noqa: E402


def dbfs(value):
    return 20 * np.log10(max(value, 1e-9))


def looping_files(root):
    looping = set()
    for bank in ("SFX.bank", "Music.bank", "Dialogue.bank"):
        path = os.path.join(root, bank)
        if not os.path.exists(path):
            continue
        with open(path) as f:
            for event in json.load(f)["events"].values():
                for layer in event["layers"]:
                    if layer.get("loop"):
                        looping.add(layer["file"])
    return looping


def seam_report(x):
    mono = x if x.ndim == 1 else x.mean(axis=1)
    steps = np.abs(np.diff(mono))
    seam = abs(mono[0] - mono[-1])
    edge = int(0.01 * 44100)
    rms_end = np.sqrt(np.mean(mono[-edge:] ** 2))
    rms_start = np.sqrt(np.mean(mono[:edge] ** 2))
    return seam, np.percentile(steps, 99.9), steps.max(), rms_end, rms_start


def spectrogram_png(x, path):
    from PIL import Image
    from scipy import signal
    mono = x if x.ndim == 1 else x.mean(axis=1)
    _, _, s = signal.spectrogram(mono, 44100, nperseg=1024, noverlap=768)
    img = 10 * np.log10(s[:372] + 1e-12)
    img = np.clip((img - img.max() + 70) / 70, 0, 1)
    pic = Image.fromarray((255 * img[::-1]).astype(np.uint8))
    pic.resize((min(1600, max(300, pic.width)), 372)).save(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("root", nargs="?", default=os.path.join(HERE, "..", "..", "Resources", "audio"))
    parser.add_argument("--spectrograms", default=None)
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    looping = looping_files(root)
    faults = []
    lengths = {}
    mixes = {}
    total = 0
    for folder, _, names in sorted(os.walk(root)):
        for name in sorted(names):
            if not name.endswith(".ogg"):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root)
            total += os.path.getsize(path)
            x, rate = read_audio(path)
            channels = 1 if x.ndim == 1 else x.shape[1]
            peak = dbfs(np.max(np.abs(x)))
            rms = dbfs(np.sqrt(np.mean(x ** 2)))
            line = (f"{rel:32s} {rate} Hz {channels}ch {x.shape[0] / rate:6.2f} s "
                    f"{os.path.getsize(path) / 1024:7.1f} KiB  peak {peak:6.2f} dBFS  RMS {rms:6.2f} dBFS")
            if rate != 44100:
                faults.append(f"{rel}: rate {rate}")
            layer_of_song = rel.startswith("music/level")
            if peak > -1.0 or (peak < -6.0 and not layer_of_song):
                faults.append(f"{rel}: peak {peak:.2f} dBFS")
            if rel in looping:
                seam, p999, biggest, rms_end, rms_start = seam_report(x)
                line += (f"\n{'':32s} loop seam step {seam:.4f} (99.9% of steps {p999:.4f}, max {biggest:.4f});"
                         f" last/first 10 ms RMS {dbfs(rms_end):6.1f}/{dbfs(rms_start):6.1f} dBFS")
                if seam > biggest:
                    faults.append(f"{rel}: seam step {seam:.4f} above every step inside")
            if layer_of_song:
                song = rel.split("_")[0]
                lengths.setdefault(song, set()).add(x.shape[0])
                mixes[song] = x if song not in mixes or mixes[song].shape != x.shape else mixes[song] + x
            print(line)
            if args.spectrograms:
                os.makedirs(args.spectrograms, exist_ok=True)
                spectrogram_png(x, os.path.join(args.spectrograms, rel.replace("/", "_") + ".png"))
    for song, sizes in lengths.items():
        if len(sizes) != 1:
            faults.append(f"{song}: layer lengths differ {sorted(sizes)}")
            continue
        mix_peak = dbfs(np.max(np.abs(mixes[song])))
        print(f"{song}: every layer {sizes.pop()} samples; all layers together peak {mix_peak:.2f} dBFS")
        if mix_peak > -1.0 or mix_peak < -6.0:
            faults.append(f"{song}: full mix peak {mix_peak:.2f} dBFS")
    print(f"total {total / 1024 / 1024:.2f} MiB")
    for fault in faults:
        print("FAULT:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
