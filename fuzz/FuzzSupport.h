#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What every fuzz target shares. The targets run from the fuzz build folder, where Resources/ and Shader/
// lie as they do beside the game.

// A private temporary folder for this process (ending in '/'), removed when the process ends.
const std::string& ScratchFolder();

// Writes the input as a file, creating its folder.
void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size);
void WriteInput(const std::string& path, const std::string& text);

// The loaders report every fault on standard output; a million inputs would drown the fuzzer's own lines.
// FUZZ_VERBOSE=1 keeps them, to read what one input does.
void QuietStandardOutput();

// The window, the OpenGL context and the graphic, shader and render pools, as the game starts them; for
// loaders that make textures; stopped again at exit. Needs a display (scripts/fuzz.sh runs the targets
// under Xvfb).
void StartGraphics();

// Removes the spaces one input's objects pushed (a player's heads-up display), as the game removes them
// when a level ends. Textures stay cached, as they do in the game from level to level: decoding the
// shipped pictures again for every input would take nearly all of the fuzzing time. But an input that
// names a shipped picture another way ("Menu//Quit.png", "Menu/./Quit.png") gets a texture of its own, as
// it would in the game; millions of inputs gather enough of them to fill the memory, so once the cache
// holds several times the textures the game ships it is emptied.
void ForgetInput();

// Makes a working folder in the scratch folder whose "Resources/audio/" holds the shipped banks and sound
// folders (linked, not copied) and moves into it, for the audio loaders that read fixed paths there. The
// two list files are left to the target. Sound needs SDL_AUDIODRIVER=dummy where there is no device.
void EnterAudioFolder();
