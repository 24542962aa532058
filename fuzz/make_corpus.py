#!/usr/bin/python3
"""Rebuilds the seed corpus of every fuzz target, fuzz/corpus/TARGET/, from the shipped content.

    fuzz/make_corpus.py

Seeds are the game's own files, some of them re-encoded into the other forms their loader reads (a level's
tile data as base64, zlib and gzip, its tileset as an external file; a picture as palette, grey and 16-bit
PNG), so that fuzzing starts from every road through the loader.
"""
import base64
import gzip
import io
import json
import shutil
import struct
import zlib
from pathlib import Path

from PIL import Image

ROOT = Path(__file__).resolve().parent.parent
RESOURCES = ROOT / "Resources"
CORPUS = ROOT / "fuzz" / "corpus"


def seed(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data if isinstance(data, bytes) else data.encode())


def text(path):
    return (RESOURCES / path).read_bytes()


def tile_numbers(layer):
    """The layer's tile numbers, whatever form the level stores them in."""
    data = layer["data"]
    if isinstance(data, list):
        return data
    raw = base64.b64decode(data)
    if layer.get("compression") == "zlib":
        raw = zlib.decompress(raw)
    elif layer.get("compression") == "gzip":
        raw = gzip.decompress(raw)
    return [n for (n,) in struct.iter_unpack("<I", raw)]


def with_tile_data(level, encode):
    form = json.loads(json.dumps(level))
    for layer in form["layers"]:
        if layer["type"] == "tilelayer":
            numbers = tile_numbers(layer)
            for key in ("data", "encoding", "compression"):
                layer.pop(key, None)
            layer.update(encode(numbers))
    return form


def base64_data(compression):
    def encode(numbers):
        raw = b"".join(struct.pack("<I", n) for n in numbers)
        if compression == "zlib":
            raw = zlib.compress(raw, 9)
        elif compression == "gzip":
            raw = gzip.compress(raw, 9, mtime=0)
        encoded = {"data": base64.b64encode(raw).decode(), "encoding": "base64"}
        if compression:
            encoded["compression"] = compression
        return encoded
    return encode


def level_forms():
    for shipped in sorted((RESOURCES / "levels").glob("Level*.lvl")):
        yield shipped.name, shipped.read_bytes()
    level = json.loads(text("levels/Level1.lvl"))
    yield "Level1_csv.lvl", json.dumps(with_tile_data(level, lambda numbers: {"data": numbers}))
    for compression in (None, "zlib", "gzip"):
        yield f"Level1_base64_{compression or 'plain'}.lvl", json.dumps(with_tile_data(level, base64_data(compression)))
    # The fuzz target writes whatever follows the first NUL as "tileset.tsj" beside the level.
    external = json.loads(json.dumps(level))
    tileset = external["tilesets"][0]
    external["tilesets"][0] = {"firstgid": tileset.pop("firstgid"), "source": "tileset.tsj"}
    yield "Level1_external_tileset.lvl", json.dumps(external) + "\0" + json.dumps(tileset)


def png_forms(path):
    picture = Image.open(RESOURCES / path)
    yield path.name, (RESOURCES / path).read_bytes()
    rgba = picture.convert("RGBA")
    forms = {"palette": rgba.convert("P"), "grey": rgba.convert("L"), "grey_alpha": rgba.convert("LA"),
             "rgb": rgba.convert("RGB"), "grey16": rgba.convert("L").convert("I")}
    for name, converted in forms.items():
        out = io.BytesIO()
        converted.save(out, format="PNG")
        yield f"{path.stem}_{name}.png", out.getvalue()


def main():
    shutil.rmtree(CORPUS, ignore_errors=True)
    for archetype in sorted((RESOURCES / "archetypes").glob("*.archetype")):
        seed("archetype", archetype.name, archetype.read_bytes())
    for name, data in level_forms():
        seed("level", name, data)
    for table in sorted((RESOURCES / "tables").glob("*.table*")):
        seed("collision_table", table.name, table.read_bytes())
    for bank in sorted((RESOURCES / "audio").glob("*.bank")):
        seed("audio_bank", bank.name, bank.read_bytes())
    seed("audio_config", "AudioConfig.txt", text("audio/AudioConfig.txt"))
    seed("level_music", "LevelMusic.txt", text("audio/LevelMusic.txt"))
    for picture in ("Visual/VFX/Projectile/bullet.png", "Visual/General/arcLine.png"):
        for name, data in png_forms(Path(picture)):
            seed("png", name, data)
    for layout in ("main_menu.lvl", "pause_menu.lvl"):
        seed("menu_layout", layout, text("levels/" + layout))
    # The game writes this file itself; the seed is the form it writes.
    seed("settings", "settings.json",
         json.dumps({"masterVolume": 0.8, "musicVolume": 0.5, "effectsVolume": 1.0, "fullscreen": False}, indent=2))


if __name__ == "__main__":
    main()
