"""Builders for level files in the tile-map editor's JSON map format (as its 1.10 series saves them).

Shared by the sample level generator and the test fixture generator, so both write exactly what the
editor writes: every key it saves, in its order, with its defaults.
"""

import base64
import gzip
import json
import zlib

EDITOR_VERSION = "1.10.2"
FORMAT_VERSION = "1.10"

FLIP_HORIZONTAL = 0x80000000
FLIP_VERTICAL = 0x40000000
FLIP_DIAGONAL = 0x20000000


def tile_map(width, height, tile_size, layers, tilesets, properties, infinite=False):
    """A map document; `properties` is the editor's array of {"name", "type", "value"}."""
    next_id = 1 + max([layer.get("id", 0) for layer in _all_layers(layers)] or [0])
    document = {
        "compressionlevel": -1,
        "height": height,
        "infinite": infinite,
        "layers": layers,
        "nextlayerid": next_id,
        "nextobjectid": 1 + sum(len(layer.get("objects", [])) for layer in _all_layers(layers)),
        "orientation": "orthogonal",
    }
    if properties is not None:
        document["properties"] = properties
    document.update({
        "renderorder": "right-down",
        "tiledversion": EDITOR_VERSION,
        "tileheight": tile_size,
        "tilesets": tilesets,
        "tilewidth": tile_size,
        "type": "map",
        "version": FORMAT_VERSION,
        "width": width,
    })
    return document


def _all_layers(layers):
    for layer in layers if isinstance(layers, list) else []:
        if isinstance(layer, dict):
            yield layer
            yield from _all_layers(layer.get("layers", []))


def float_property(name, value):
    return {"name": name, "type": "float", "value": value}


def tileset(name, image, image_width, image_height, tile_size, columns, tile_count, first_gid=1):
    return {
        "columns": columns,
        "firstgid": first_gid,
        "image": image,
        "imageheight": image_height,
        "imagewidth": image_width,
        "margin": 0,
        "name": name,
        "spacing": 0,
        "tilecount": tile_count,
        "tileheight": tile_size,
        "tilewidth": tile_size,
    }


def external_tileset(source, first_gid=1):
    return {"firstgid": first_gid, "source": source}


def tileset_file(name, image, image_width, image_height, tile_size, columns, tile_count):
    """The content of an external JSON tileset (.tsj)."""
    content = tileset(name, image, image_width, image_height, tile_size, columns, tile_count)
    del content["firstgid"]
    content.update({"tiledversion": EDITOR_VERSION, "type": "tileset", "version": FORMAT_VERSION})
    return content


def encode(numbers, compression):
    """Layer data as the editor's base64 string: little-endian 32-bit numbers, optionally compressed."""
    raw = b"".join(int(n).to_bytes(4, "little") for n in numbers)
    if compression == "zlib":
        raw = zlib.compress(raw)
    elif compression == "gzip":
        raw = gzip.compress(raw, mtime=0)
    return base64.b64encode(raw).decode("ascii")


def tile_layer(layer_id, name, width, height, numbers, encoding="csv", compression=""):
    layer = {}
    if encoding == "base64":
        if compression:
            layer["compression"] = compression
        layer["data"] = encode(numbers, compression)
        layer["encoding"] = "base64"
    else:
        layer["data"] = list(numbers)
    layer.update({
        "height": height,
        "id": layer_id,
        "name": name,
        "opacity": 1,
        "type": "tilelayer",
        "visible": True,
        "width": width,
        "x": 0,
        "y": 0,
    })
    return layer


def point_object(object_id, archetype, x, y, key="type"):
    """A point object; the archetype name goes in "type" (older saves) or "class" (newer ones)."""
    entry = {"height": 0, "id": object_id, "name": "", "point": True, "rotation": 0}
    if key == "class":
        entry["class"] = archetype
        entry["type"] = ""
    else:
        entry["type"] = archetype
    entry.update({"visible": True, "width": 0, "x": x, "y": y})
    return dict(sorted(entry.items()))


def object_layer(layer_id, name, objects):
    return {
        "draworder": "topdown",
        "id": layer_id,
        "name": name,
        "objects": objects,
        "opacity": 1,
        "type": "objectgroup",
        "visible": True,
        "x": 0,
        "y": 0,
    }


def group_layer(layer_id, name, layers):
    return {"id": layer_id, "layers": layers, "name": name, "opacity": 1, "type": "group", "visible": True,
            "x": 0, "y": 0}


def _dump(value, depth):
    """JSON with one key per line, but lists of numbers (tile data) kept on one line as the editor does."""
    pad, inner = " " * depth, " " * (depth + 1)
    if isinstance(value, dict) and value:
        items = [inner + json.dumps(key) + ": " + _dump(item, depth + 1) for key, item in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list) and value and not all(isinstance(item, int) for item in value):
        return "[\n" + ",\n".join(inner + _dump(item, depth + 1) for item in value) + "\n" + pad + "]"
    return json.dumps(value, separators=(", ", ": "))


def write(path, document):
    with open(path, "w", encoding="utf-8") as stream:
        stream.write(_dump(document, 0) + "\n")
