"""Writes a copy of a recorded play script with screenshots taken at the given moments, so the README's
pictures of a fight come from the play the bot recorded. The bot records on the tests' small screen; in the
larger window of the pictures its mouse falls a fraction of a pixel elsewhere, so a fight can differ in
detail from the one the test replays.

    /usr/bin/python3 tools/screenshots/with_shots.py SCRIPT OUT SECONDS=FILE.png [SECONDS=FILE.png ...]

A moment is in seconds of play (60 frames each) from the start of the script; the play ends with the last
picture.
"""

import sys

FRAMES_PER_SECOND = 60
QUICK_PRESS_FRAMES = 3  # "tap" and "click": two frames down, one up


def frames_of(line):
    """How many frames this command runs (the game's reader counts the same way)."""
    words = line.split()
    if not words:
        return 0
    verb = words[0]
    if verb == "frames":
        return int(float(words[1]))
    if verb == "wait":
        return round(float(words[1]) * FRAMES_PER_SECOND)
    if verb == "hold":
        return round(float(words[1]) * FRAMES_PER_SECOND)
    if verb in ("tap", "click"):
        return QUICK_PRESS_FRAMES
    if verb == "shot":
        return 1
    return 0


def main():
    source, target, *moments = sys.argv[1:]
    shots = sorted((round(float(at) * FRAMES_PER_SECOND), path)
                   for at, path in (moment.split("=", 1) for moment in moments))
    out = []
    played = 0
    for raw in open(source, encoding="utf-8"):
        line = raw.split("#", 1)[0].strip()
        frames = frames_of(line)
        words = line.split()
        # A long wait is split so a picture lands on its frame.
        while shots and words and words[0] in ("frames", "wait") and played + frames > shots[0][0]:
            before = shots[0][0] - played
            if before > 0:
                out.append(f"frames {before}")
            out.append(f"shot {shots[0][1]}")
            played += before + 1
            frames -= before + 1
            shots.pop(0)
        if not shots:
            break
        if frames > 0 or not words or words[0] not in ("frames", "wait"):
            out.append(f"frames {frames}" if words and words[0] in ("frames", "wait") else raw.rstrip("\n"))
            played += frames
    for frame, path in shots:
        out.append(f"frames {max(0, frame - played)}")
        out.append(f"shot {path}")
        played = frame + 1
    with open(target, "w", encoding="utf-8") as file:
        file.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
