/*
 * Defines the shared flags and their start values, which persist across level changes.
 */
#include "gameplay/GameFlags.h"

namespace GameFlags
{
bool dialoguePending = true;
bool alternateSong = false;
bool autopilot = false;
bool autoFire = false;
bool flameSoundPlaying = false;
std::string restartLevelPath = "Resources/levels/Level1.lvl";
}
