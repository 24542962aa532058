#!/usr/bin/python3
"""Regenerate every committed picture under Resources/Visual/ and the contact
sheet docs/contact-sheet.png. Run from anywhere:

    /usr/bin/python3 tools/art/build_all.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

import artlib as A  # noqa: E402
import contact  # noqa: E402
import dialogue  # noqa: E402
import effects  # noqa: E402
import general  # noqa: E402
import hud  # noqa: E402
import hudpanels  # noqa: E402
import markers  # noqa: E402
import menus  # noqa: E402
import objects  # noqa: E402
import scenery  # noqa: E402
import screens  # noqa: E402
import tileset  # noqa: E402
import weapons  # noqa: E402

VIS = "Resources/Visual/"

# (path under Resources/Visual, maker) in contact-sheet order
PICTURES = [
    ("General/PLAYER BOAT.png", objects.player_boat),
    ("Environment/WoodBox1.png", lambda: objects.wood_box(1)),
    ("Environment/WoodBox2.png", lambda: objects.wood_box(2)),
    ("Environment/WoodBox3.png", lambda: objects.wood_box(3)),
    ("Environment/WoodBox4.png", lambda: objects.wood_box(4)),
    ("Environment/buoy.png", objects.buoy),
    ("VFX/Particle/water.png", effects.water_particle),
    ("VFX/Particle/fire.png", effects.fire_particle),
    ("General/loading.png", general.loading),
    ("General/icon.png", general.window_icon),
    ("Enemies/enemyBoat.png", objects.enemy_boat),
    ("Enemies/turretBase.png", objects.turret_base),
    ("Enemies/turretBarrel.png", objects.turret_barrel),
    ("Enemies/mine.png", objects.mine),
    ("Pickups/healthKit.png", objects.health_kit),
    ("General/shield.png", objects.shield),
    ("Environment/flag.png", objects.flag_sheet),
    ("VFX/explosion.png", effects.explosion_sheet),
    ("VFX/muzzleFlash.png", effects.muzzle_flash),
    ("VFX/impact.png", effects.impact_spark),
    ("VFX/Projectile/bullet.png", effects.bullet),
    ("VFX/Projectile/railSlug.png", effects.rail_slug),
    ("VFX/Projectile/enemyBullet.png", effects.enemy_bullet),
    ("VFX/Projectile/flame.png", effects.flame_blob),
    ("General/machineGun.png", weapons.machine_gun),
    ("General/flamethrower.png", weapons.flamethrower),
    ("General/railGun.png", weapons.rail_gun),
    ("General/reticule.png", weapons.reticule),
    ("General/aimCursor.png", weapons.aim_cursor),
    ("General/arcLine.png", weapons.arc_line),
    ("HUD/FullPip.png", hud.full_pip),
    ("HUD/medpip.png", hud.med_pip),
    ("HUD/smallpip.png", hud.small_pip),
    ("HUD/Nothing.png", hud.nothing_pip),
    ("HUD/energyPanel.png", hudpanels.energy_panel),
    ("HUD/weaponPanel.png", hudpanels.weapon_panel),
    ("HUD/healthBar.png", hudpanels.health_bar),
    ("HUD/shieldBar.png", hudpanels.shield_bar),
    ("HUD/energyHighlight.png", hudpanels.energy_highlight),
    ("HUD/gunHighlight.png", hudpanels.gun_highlight),
    ("Environment/levelExit.png", markers.level_exit),
    ("Environment/finishLine.png", markers.finish_line),
    ("Environment/moveHere.png", markers.move_here),
    ("Environment/buildingB.png", scenery.building_b),
    ("Environment/barrel.png", scenery.barrel),
    ("Environment/water.png", scenery.water_sheet),
    ("Menu/cursor.png", menus.menu_cursor),
    ("Menu/sliderKnob.png", menus.slider_knob),
    ("Menu/fullscreenTick.png", menus.fullscreen_tick),
    ("Menu/settings.png", menus.settings_page),
    ("Menu/menuArrow.png", menus.menu_arrow),
    ("Menu/mousePointer.png", menus.mouse_pointer),
    ("Menu/confirmation.png", menus.confirmation),
    ("Menu/menuPanel.png", menus.menu_panel),
    ("Menu/paused.png", menus.paused_title),
] + [(f"Menu/Options/{action}.png", lambda a=action: menus.option_label(a)) for action, _ in menus.OPTION_WORDS] + [
    ("Screens/tarnwel.png", screens.tarnwel),
    ("Screens/fmodlogo.png", screens.fmodlogo),
    ("Screens/brimstavelogo.png", screens.brimstavelogo),
    ("Screens/loseScreen.png", screens.lose_screen),
    ("Screens/credits.png", screens.credits),
    ("Screens/controls.png", screens.controls),
    ("Screens/controlsAzerty.png", screens.controls_azerty),
    ("Dialogue/dialogueBox.png", dialogue.dialogue_box),
    ("Dialogue/CadetHighlight.png", dialogue.cadet_highlight),
    ("Dialogue/CadetLowlight.png", dialogue.cadet_lowlight),
    ("Dialogue/CaptainHighlight.png", dialogue.captain_highlight),
    ("Dialogue/CaptainLowlight.png", dialogue.captain_lowlight),
] + [(f"Dialogue/Line{n}.png", lambda n=n: dialogue.line(n)) for n in range(1, 5)]


def main():
    tile_path = os.path.join(ROOT, VIS, "Environment/tileset.png")
    tileset.build(tile_path)
    for rel, maker in PICTURES:
        path = os.path.join(ROOT, VIS, rel)
        A.save(maker(), path)
        print("wrote", VIS + rel)
    contact.main()


if __name__ == "__main__":
    main()
