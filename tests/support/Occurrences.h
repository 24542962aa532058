#pragma once

#include <cstddef>
#include <string>

// How many times a piece (a log line, a message) stands in a text, counting non-overlapping places; an
// empty piece stands nowhere.
inline std::size_t Occurrences(const std::string& text, const std::string& piece)
{
  if (piece.empty())
    return 0;
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size()))
    ++count;
  return count;
}
