"""Scales the screenshots the game wrote (1280 x 720, or 1024 x 768 for the 4:3 window) to the README's width
and recompresses them.

    /usr/bin/python3 tools/screenshots/shrink.py docs/a.png docs/b.png ...
"""

import sys

from PIL import Image

SHOT_WIDTH = 960


def main():
    for path in sys.argv[1:]:
        picture = Image.open(path).convert("RGB")
        height = picture.height * SHOT_WIDTH // picture.width
        picture.resize((SHOT_WIDTH, height), Image.LANCZOS).save(path, optimize=True)


if __name__ == "__main__":
    main()
