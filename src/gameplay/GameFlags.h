#pragma once

// Process-wide switches that one part of the game sets and another reads later.
namespace GameFlags
{
// Set when the first level opens; the player's health component opens the dialogue overlay and clears it.
extern bool dialoguePending;
// Chooses the second background song; the first level clears it so it always starts with the same song.
extern bool alternateSong;
}
