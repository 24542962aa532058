"""Writes the bank files, "AudioConfig.txt" and "LevelMusic.txt".

A bank lists events; each event names its bus, how long a soft stop fades, its
parameters with their initial values, the speeds (units a second) at which some of
them move to a new value instead of jumping, and its layers (file, loop, gain and
the parameter curves that scale the gain).
"""
import json
import os
import re

SFX_BUS = "bus:/SFX"
MUSIC_BUS = "bus:/Music"

PAUSE_DUCK = {"parameter": "Pause", "points": [[0, 1.0], [1, 0.3]]}
# The pause settles in a quarter of a second; a song's layers build up over two seconds as enemies close in
# (and fall away as slowly); the engine spools up to full revs in a third of a second.
PAUSE_SEEK = 4.0
INTENSITY_SEEK = 0.5
ENGINE_SEEK = 150.0

# Where each music layer comes in as "Intensity" rises: the pads always play,
# the bass is in by 0.2, the drums by 0.26 (the first step the game sets), and
# the lead only at full intensity.
INTENSITY_CURVES = {
    "pads": None,
    "bass": [[0.1, 0.0], [0.2, 1.0]],
    "drums": [[0.18, 0.0], [0.26, 1.0]],
    "lead": [[0.6, 0.0], [0.95, 1.0]],
}
LAYER_GAIN = {"pads": 1.0, "bass": 1.0, "drums": 1.0, "lead": 1.0}


def layer(path, gain=1.0, loop=False, curves=None):
    entry = {"file": path, "loop": loop, "gain": gain}
    if curves:
        entry["curves"] = curves
    return entry


def event(bus, layers, fade_out=0.0, parameters=None, seek_speeds=None, holds=False):
    entry = {"bus": bus, "fadeOut": fade_out}
    if holds:
        entry["holds"] = True
    if parameters:
        entry["parameters"] = parameters
    if seek_speeds:
        entry["seekSpeeds"] = seek_speeds
    entry["layers"] = layers
    return entry


def one_shot(path, gain=1.0):
    return event(SFX_BUS, [layer(path, gain)])


def level_curve(parameter, low_gain):
    """A gain that grows from low_gain at level 0 to 1 at the top of the range."""
    top = {"EnergyLevel": 10, "ShieldLevel": 3}[parameter]
    return [{"parameter": parameter, "points": [[0, low_gain], [top, 1.0]]}]


def sfx_bank():
    events = {
        "event:/SFX/collision": one_shot("sfx/collision.ogg", 0.9),
        "event:/SFX/ShieldImpact": one_shot("sfx/shield_impact.ogg", 0.8),
        "event:/SFX/HealthKit": one_shot("sfx/health_kit.ogg", 0.7),
        # The boat's loops wait under the pause menu, where its objects stand still and could not quieten them.
        "event:/SFX/enginesound": event(SFX_BUS, [
            layer("sfx/engine_idle.ogg", 0.8, True,
                  [{"parameter": "Engine Speed", "points": [[0, 1.0], [50, 0.35]]}]),
            layer("sfx/engine_drive.ogg", 0.9, True,
                  [{"parameter": "Engine Speed", "points": [[0, 0.0], [50, 1.0]]}]),
        ], fade_out=0.4, parameters={"Engine Speed": 0.0}, seek_speeds={"Engine Speed": ENGINE_SEEK}, holds=True),
        "event:/SFX/MachineGun": one_shot("sfx/machine_gun.ogg", 0.75),
        "event:/SFX/Flamethrower": event(SFX_BUS, [layer("sfx/flamethrower_loop.ogg", 0.7, True)], fade_out=0.25,
                                         holds=True),
        "event:/SFX/RailGun": one_shot("sfx/rail_gun.ogg", 0.85),
        "event:/SFX/TurretFire": one_shot("sfx/turret_fire.ogg", 0.8),
        "event:/SFX/enemyexplosion": one_shot("sfx/enemy_explosion.ogg", 1.0),
        "event:/SFX/EnergyAdd": event(SFX_BUS, [
            layer("sfx/energy_up.ogg", 0.6, curves=level_curve("EnergyLevel", 0.6))],
            parameters={"EnergyLevel": 0.0}),
        "event:/SFX/EnergyMinus": event(SFX_BUS, [
            layer("sfx/energy_down.ogg", 0.6, curves=level_curve("EnergyLevel", 0.6))],
            parameters={"EnergyLevel": 0.0}),
        "event:/SFX/ShieldIncrease": event(SFX_BUS, [
            layer("sfx/shield_up.ogg", 0.65, curves=level_curve("ShieldLevel", 0.6))],
            parameters={"ShieldLevel": 0.0}),
        "event:/SFX/ShieldDecrease": event(SFX_BUS, [
            layer("sfx/shield_down.ogg", 0.65, curves=level_curve("ShieldLevel", 0.6))],
            parameters={"ShieldLevel": 0.0}),
        "event:/SFX/WeaponEquip": one_shot("sfx/weapon_equip.ogg", 0.7),
        "event:/UISFX/MenuHover": one_shot("ui/menu_hover.ogg", 0.45),
        "event:/UISFX/InventoryHover": one_shot("ui/inventory_hover.ogg", 0.4),
        "event:/UISFX/MenuStart": one_shot("ui/menu_start.ogg", 0.7),
    }
    return {"events": events}


def song_event(prefix):
    layers = []
    for part in ("pads", "bass", "drums", "lead"):
        curves = []
        if INTENSITY_CURVES[part]:
            curves.append({"parameter": "Intensity", "points": INTENSITY_CURVES[part]})
        curves.append(PAUSE_DUCK)
        layers.append(layer(f"{prefix}_{part}.ogg", LAYER_GAIN[part], True, curves))
    return event(MUSIC_BUS, layers, fade_out=1.5, parameters={"Intensity": 0.0, "Pause": 0.0},
                 seek_speeds={"Intensity": INTENSITY_SEEK, "Pause": PAUSE_SEEK})


def music_bank():
    events = {
        "event:/Music/LevelOneBGM": song_event("music/level1"),
        "event:/Music/Level2BGM": song_event("music/level2"),
        "event:/Music/Ambience": event(MUSIC_BUS, [layer("music/ambience_sea.ogg", 0.8, True)],
                                       fade_out=1.5),
        "event:/Music/LogoSplash": event(MUSIC_BUS, [layer("music/splash_stinger.ogg", 0.9)],
                                         fade_out=0.8),
        "event:/Music/TarnwelLogoSplash": event(MUSIC_BUS, [layer("music/logo_stinger.ogg", 0.9)],
                                                fade_out=0.8),
        "event:/Music/PlayerLose": event(MUSIC_BUS, [layer("music/lose.ogg", 0.9)], fade_out=1.0),
    }
    return {"events": events}


def dialogue_bank():
    # A line waits under the pause menu, as the talk's clock does, instead of running on alone.
    events = {f"event:/Dialogue/Line{i}": event(SFX_BUS, [layer(f"dialogue/line{i}.ogg", 1.0)], holds=True)
              for i in range(1, 5)}
    return {"events": events}


# Only the master bank declares buses, so no bus is declared twice.
def master_bank():
    return {"buses": [MUSIC_BUS, SFX_BUS], "events": {}}


LEVEL_MUSIC = {
    "LevelOne": "event:/Music/LevelOneBGM",
    # The title's song: the first level's, which the main menu plays with its calm layers alone.
    "MainMenu": "event:/Music/LevelOneBGM",
    "MenuStart": "event:/UISFX/MenuStart",
    "LogoSplash": "event:/Music/LogoSplash",
    "TarnwelLogoSplash": "event:/Music/TarnwelLogoSplash",
    "PlayerLose": "event:/Music/PlayerLose",
    "ShieldUp": "event:/SFX/ShieldIncrease",
    "ShieldDown": "event:/SFX/ShieldDecrease",
    "EnergyUp": "event:/SFX/EnergyAdd",
    "EnergyDown": "event:/SFX/EnergyMinus",
    "WeaponEquip": "event:/SFX/WeaponEquip",
}

BANK_ORDER = ["Master.bank", "SFX.bank", "Music.bank", "Dialogue.bank"]


def write_json(path, value):
    """Indented JSON with each curve point kept on one line: [x, gain]."""
    text = json.dumps(value, indent=2)
    text = re.sub(r"\[\s*(-?[\d.]+),\s*(-?[\d.]+)\s*\]", r"[\1, \2]", text)
    with open(path, "w") as f:
        f.write(text + "\n")


def write_all(root):
    os.makedirs(root, exist_ok=True)
    builders = {"Master.bank": master_bank, "SFX.bank": sfx_bank,
                "Music.bank": music_bank, "Dialogue.bank": dialogue_bank}
    for name in BANK_ORDER:
        write_json(os.path.join(root, name), builders[name]())
    with open(os.path.join(root, "AudioConfig.txt"), "w") as f:
        f.write("".join(name + "\n" for name in BANK_ORDER))
    write_json(os.path.join(root, "LevelMusic.txt"), LEVEL_MUSIC)
