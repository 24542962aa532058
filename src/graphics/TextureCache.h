#pragma once

#include <cstddef>
#include <string>
#include <vector>

class Texture;
class TextureImage;
class TextureSheet;

// Path-keyed caches: each image loads once for the whole run. A path that failed is remembered as
// null and reported only the first time.
Texture* GetTexture(const std::string& path);
// The first request for a path fixes its grid; later requests get that sheet whatever grid they pass.
TextureSheet* GetTextureSheet(const std::string& path, unsigned totalFrames, unsigned rows, unsigned columns);
// Decodes the pictures at these paths side by side (see DecodePictures) and keeps each for the first
// GetTexture or GetTextureSheet of its path, which then only uploads it. Paths already cached are skipped.
void DecodeAhead(const std::vector<std::string>& paths);
// Keeps decoded pictures for the first request of their paths, as DecodeAhead does with its own; given
// pictures decoded before any window said how large a texture may be. One refused for its size, or too
// large for the window, is dropped, to be decoded and reported in its turn.
void KeepDecoded(const std::vector<std::string>& paths, std::vector<TextureImage> images);
// Decodes the pictures at these paths, one after another, on a thread that takes only time the game leaves
// idle, for the first GetTexture or GetTextureSheet of each path (see BackgroundDecoder): pictures wanted
// some time later, not at once. Paths already cached or decoded ahead are skipped, and a path listed twice is
// taken once.
void DecodeInBackground(const std::vector<std::string>& paths);
// Returns once every picture queued for the background is decoded or dropped (tests, benchmarks).
void WaitForBackgroundDecoding();
// The bytes of the pictures decoded in the background and not asked for yet.
std::size_t BackgroundHeldBytes();
// Deletes every texture and sheet of both caches, and the pictures decoded ahead or in the background, whose
// thread it stops (shutdown).
void PurgeTextures();
// Textures and sheets held now, failed paths included: a long run's check that content loads once.
std::size_t CachedTextureCount();
