#!/usr/bin/python3
"""Regenerate every committed picture under Resources/Visual/ and the contact
sheet tools/art/contact_sheet.png. Run from anywhere:

    /usr/bin/python3 tools/art/build_all.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

import tileset  # noqa: E402


def out(rel):
    return os.path.join(ROOT, rel)


def main():
    tileset.build(out("Resources/Visual/Environment/tileset.png"))


if __name__ == "__main__":
    main()
