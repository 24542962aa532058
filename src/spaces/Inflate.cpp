/*
 * Decompresses a whole stream with a single zlib call into a buffer sized beforehand, then sorts
 * the outcome into success or a fault sentence.
 */
#include "spaces/Inflate.h"

#include <zlib.h>

namespace
{
// zlib's window bits: 15 for a zlib header, + 16 for a gzip header.
constexpr int ZlibWindow = 15;
constexpr int GzipWindow = 15 + 16;
}

bool Inflate(const std::vector<unsigned char>& compressed, Compression compression, std::size_t limit,
             std::vector<unsigned char>& output, std::string& fault)
{
  z_stream stream{};
  if (inflateInit2(&stream, compression == Compression::Gzip ? GzipWindow : ZlibWindow) != Z_OK)
  {
    fault = "the decompressor could not start";
    return false;
  }
  // One spare byte shows whether the stream holds more than the limit.
  output.assign(limit + 1, 0);
  stream.next_in = const_cast<Bytef*>(compressed.data());
  stream.avail_in = static_cast<uInt>(compressed.size());
  stream.next_out = output.data();
  stream.avail_out = static_cast<uInt>(output.size());
  const int result = inflate(&stream, Z_FINISH);
  // With a limit of 400 the buffer has 401 bytes: a stream of exactly 400 leaves one free, a
  // longer one fills them all.
  const std::size_t produced = output.size() - stream.avail_out;
  inflateEnd(&stream);
  output.resize(produced);

  // Tested before the result code, since a stream cut off by the full buffer also lacks
  // Z_STREAM_END and would be called incomplete.
  if (produced > limit)
  {
    fault = "the compressed data holds more than the " + std::to_string(limit) + " bytes expected";
    return false;
  }
  if (result != Z_STREAM_END)
  {
    fault = result == Z_DATA_ERROR ? "the compressed data is damaged" : "the compressed data is incomplete";
    return false;
  }
  return true;
}
