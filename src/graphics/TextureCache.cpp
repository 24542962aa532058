#include "graphics/TextureCache.h"

#include "core/Error.h"
#include "graphics/Texture.h"
#include "graphics/TextureSheet.h"

#include <iostream>
#include <map>

namespace
{
std::map<std::string, Texture*> textures;
std::map<std::string, TextureSheet*> sheets;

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
  return Lookup(textures, path, [&path] { return new Texture(path); });
}

TextureSheet* GetTextureSheet(const std::string& path, unsigned totalFrames, unsigned rows, unsigned columns)
{
  return Lookup(sheets, path, [&] { return new TextureSheet(path, totalFrames, columns, rows); });
}

void PurgeTextures()
{
  Empty(textures);
  Empty(sheets);
}

std::size_t CachedTextureCount()
{
  return textures.size() + sheets.size();
}
