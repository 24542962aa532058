#pragma once

#include <string>

// Process-wide switches and values that one part of the game sets and another reads later.
namespace GameFlags
{
// Set at start and again whenever the first level opens; the player's health component opens the
// dialogue overlay and clears it.
extern bool dialoguePending;
// Chooses the second background song; the first level clears it so it always starts with the same song.
extern bool alternateSong;
// Left Ctrl + A: every boat steers itself at random, and the gunner's mounts fire on their own.
extern bool autopilot;
extern bool autoFire;
// The flamethrower's loop has been started and the trigger not yet released.
extern bool flameSoundPlaying;
// The level the lose screen restarts: the one being played when the boat sank.
extern std::string restartLevelPath;
}
