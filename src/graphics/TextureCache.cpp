/*
 * Keeps one map of textures and one of sheets, both keyed by path, and fills them on first
 * request. Pixels come from the pictures decoded ahead, then from the background decoder, and only
 * then from a fresh load. Those two sources give up a picture when it is taken, while the maps own
 * their entries until PurgeTextures.
 */
#include "graphics/TextureCache.h"

#include "core/Error.h"
#include "graphics/BackgroundDecoder.h"
#include "graphics/PictureDecoder.h"
#include "graphics/Texture.h"
#include "graphics/TextureImage.h"
#include "graphics/TextureSheet.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>

namespace
{
std::map<std::string, Texture*> textures;
std::map<std::string, TextureSheet*> sheets;
// Taken by the first texture or sheet made of each.
std::map<std::string, TextureImage> decodedAhead;
// Room for every sprite picture the game ships, and what a machine running it can spare.
constexpr std::size_t BackgroundHeldBytesLimit = 64u << 20;
std::unique_ptr<BackgroundDecoder> background;

TextureImage Picture(const std::string& path)
{
  const auto found = decodedAhead.find(path);
  if (found != decodedAhead.end())
  {
    TextureImage image = std::move(found->second);
    decodedAhead.erase(found);
    return image;
  }
  if (background)
    if (std::optional<TextureImage> image = background->Take(path))
      return std::move(*image);
  TextureImage image;
  image.Load(path, MaxTextureSide());
  return image;
}

// The paths, each once, that no texture, sheet or picture decoded ahead holds yet.
std::vector<std::string> NotLoaded(const std::vector<std::string>& paths)
{
  std::vector<std::string> wanted;
  for (const std::string& path : paths)
    if (!textures.count(path) && !sheets.count(path) && !decodedAhead.count(path) &&
        std::find(wanted.begin(), wanted.end(), path) == wanted.end())
      wanted.push_back(path);
  return wanted;
}

// Runs make only when the path has no entry. An Error is printed and leaves entry null, and the
// null is stored like a real entry, so the next request returns it without another try.
template <typename Entry, typename Make>
Entry* Lookup(std::map<std::string, Entry*>& cache, const std::string& path, Make make)
{
  auto found = cache.find(path);
  if (found != cache.end())
    return found->second;
  Entry* entry = nullptr;
  try
  {
    entry = make();
  }
  catch (const Error& error)
  {
    std::cout << error;
  }
  cache.emplace(path, entry);
  return entry;
}

template <typename Entry>
void Empty(std::map<std::string, Entry*>& cache)
{
  for (auto& entry : cache)
    delete entry.second;
  cache.clear();
}
}

Texture* GetTexture(const std::string& path)
{
  return Lookup(textures, path, [&path] { return new Texture(path, Picture(path)); });
}

TextureSheet* GetTextureSheet(const std::string& path, unsigned totalFrames, unsigned rows, unsigned columns)
{
  // The constructor takes columns before rows, the reverse of this function's own order.
  return Lookup(sheets, path, [&] { return new TextureSheet(path, Picture(path), totalFrames, columns, rows); });
}

void DecodeAhead(const std::vector<std::string>& paths)
{
  const std::vector<std::string> wanted = NotLoaded(paths);
  // Both calls get the same list because KeepDecoded pairs paths and images by index.
  KeepDecoded(wanted, DecodePictures(wanted, MaxTextureSide()));
}

void KeepDecoded(const std::vector<std::string>& paths, std::vector<TextureImage> images)
{
  const int maxSide = MaxTextureSide();
  for (std::size_t index = 0; index < paths.size() && index < images.size(); ++index)
  {
    const TextureImage& image = images[index];
    // The side limit is checked again because the images may have been decoded under another one:
    // if 8192 applied then and the window holds 4096, a 5000 pixel wide picture is dropped, and
    // its first request loads it anew and reports it. An unreadable image within the limit is
    // kept, so that its request reports the failure without reading the file again.
    const bool fits = image.result != TextureImage::Result::TooLarge && image.width <= maxSide && image.height <= maxSide;
    if (fits && !textures.count(paths[index]) && !sheets.count(paths[index]))
      decodedAhead.emplace(paths[index], std::move(images[index]));
  }
}

void DecodeInBackground(const std::vector<std::string>& paths)
{
  // The decoder is made on first use, and again if pictures are queued after a purge.
  if (!background)
    background = std::make_unique<BackgroundDecoder>(BackgroundHeldBytesLimit);
  background->Add(NotLoaded(paths), MaxTextureSide());
}

void WaitForBackgroundDecoding()
{
  if (background)
    background->WaitUntilIdle();
}

std::size_t BackgroundHeldBytes()
{
  return background ? background->HeldBytes() : 0u;
}

// Pointers handed out earlier dangle after this, so sprites must not draw with them any more. The
// OpenGL context must still be current, as deleting a texture calls into it.
void PurgeTextures()
{
  Empty(textures);
  Empty(sheets);
  decodedAhead.clear();
  background.reset();
}

std::size_t CachedTextureCount()
{
  return textures.size() + sheets.size();
}
