#pragma once

#include <string>
#include <vector>

// The compressions the tile-map editor writes for base64 layer data that zlib can undo.
enum class Compression
{
  Zlib,
  Gzip
};

// Decompresses a zlib or gzip stream, producing at most limit bytes. False with a fault sentence when
// the stream is damaged, truncated, or would produce more than limit bytes.
bool Inflate(const std::vector<unsigned char>& compressed, Compression compression, std::size_t limit,
             std::vector<unsigned char>& output, std::string& fault);
