"""Takes the README's screenshots of the running game.

Run under an X display (scripts/screenshots.sh starts a virtual one): starts build/hullrun, drives it
with xdotool as a player would (keys, mouse moves and clicks) and grabs the screen with Pillow.

    /usr/bin/python3 tools/screenshots/take.py BUILD_DIR OUTPUT_DIR
"""

import os
import subprocess
import sys
import time

from PIL import ImageGrab

SHOT_WIDTH = 960  # the README shows them at this width; the game runs at 1280 x 720


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def wait_for_window(process, seconds=30):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if process.poll() is not None:
            sys.exit("the game ended before its window opened")
        found = subprocess.run(["xdotool", "search", "--name", "^Hullrun$"], capture_output=True, text=True)
        if found.stdout.strip():
            return found.stdout.split()[0]
        time.sleep(0.2)
    sys.exit("no Hullrun window after %d s" % seconds)


def grab(output_dir, name):
    picture = ImageGrab.grab()
    height = picture.height * SHOT_WIDTH // picture.width
    picture.resize((SHOT_WIDTH, height)).save(os.path.join(output_dir, name), optimize=True)
    print("wrote", os.path.join(output_dir, name))


def hold(key, seconds):
    xdotool("keydown", key)
    time.sleep(seconds)
    xdotool("keyup", key)


def tap(key):
    """A press held for a few frames: the game reads keys once per frame, as a player's finger is."""
    hold(key, 0.1)
    time.sleep(0.1)


def boat_firing(output_dir):
    """Level1 with its HUD: the boat under way, energy moved into the shield, the port gun firing."""
    # Energy: the shield (system 3) gets two units, so the shield gauge and the bubble show.
    tap("3")
    tap("p")
    tap("p")
    hold("w", 1.2)
    xdotool("keydown", "w")
    time.sleep(0.3)
    # The selected mount (front port) covers the boat's left side: aim up and a little ahead.
    xdotool("mousemove", "700", "150")
    time.sleep(0.2)
    xdotool("mousedown", "1")
    time.sleep(0.7)
    grab(output_dir, "boat-firing.png")
    xdotool("mouseup", "1")
    xdotool("keyup", "w")


def gunner_inventory(output_dir):
    """The flamethrower chosen in the gunner's inventory, put on the rear port mount and fired under way."""
    tap("Right")
    tap("Return")
    tap("Return")
    tap("KP_1")
    xdotool("keydown", "w")
    time.sleep(1.0)
    xdotool("mousemove", "560", "170")
    time.sleep(0.2)
    xdotool("mousedown", "1")
    time.sleep(0.5)
    grab(output_dir, "flamethrower.png")
    xdotool("mouseup", "1")
    xdotool("keyup", "w")


def fight(output_dir):
    """East along the southern channel past the first turret, which charges red and hits the boat while the port
    gun fires up across the boat's path."""
    hold("w", 3.9)
    # The boat coasts on past the turret, which stands two units to port: the gun fires up across its path.
    xdotool("mousemove", "646", "310")
    xdotool("mousedown", "1")
    time.sleep(3.0)
    grab(output_dir, "fight.png")
    xdotool("mouseup", "1")


SCENES = [fight, boat_firing, gunner_inventory]


def play(build_dir, output_dir, scene):
    """One scene in a game of its own, from the start of Level1."""
    environment = dict(os.environ, SDL_AUDIODRIVER="dummy")
    game = subprocess.Popen([os.path.join(build_dir, "hullrun")], env=environment, stdout=subprocess.DEVNULL)
    try:
        window = wait_for_window(game)
        # Without a window manager nothing makes the window full-screen: put it where the screen shows all of it.
        xdotool("windowmove", window, "0", "0")
        xdotool("windowfocus", window)
        time.sleep(3.0)  # the level, its music and the HUD load
        scene(output_dir)
    finally:
        game.terminate()
        game.wait(timeout=10)


def main():
    build_dir, output_dir = sys.argv[1], sys.argv[2]
    os.makedirs(output_dir, exist_ok=True)
    for scene in SCENES:
        play(build_dir, output_dir, scene)


if __name__ == "__main__":
    main()
