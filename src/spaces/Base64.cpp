/*
 * Decodes base64 by shifting six bits a character into a buffer and taking a byte out whenever
 * eight are waiting. On a false result the output may still hold the bytes decoded before the
 * fault.
 */
#include "spaces/Base64.h"

#include <cctype>

namespace
{
int SextetOf(unsigned char character)
{
  if (character >= 'A' && character <= 'Z')
    return character - 'A';
  if (character >= 'a' && character <= 'z')
    return character - 'a' + 26;
  if (character >= '0' && character <= '9')
    return character - '0' + 52;
  if (character == '+')
    return 62;
  if (character == '/')
    return 63;
  return -1;
}
}

bool DecodeBase64(const std::string& text, std::vector<unsigned char>& bytes)
{
  bytes.clear();
  bytes.reserve(text.size() / 4 * 3);
  unsigned buffer = 0;
  int bits = 0;
  std::size_t sextets = 0;
  std::size_t padding = 0;
  for (unsigned char character : text)
  {
    if (std::isspace(character))
      continue;
    if (character == '=')
    {
      ++padding;
      continue;
    }
    const int sextet = SextetOf(character);
    // Nothing may follow the padding.
    if (sextet < 0 || padding > 0)
      return false;
    // Used bits are not cleared; they move up and the mask below cuts them off. Sextets 19 and 22
    // make 1238 with 12 bits waiting, so 1238 >> 4 gives byte 77 and 4 bits stay.
    buffer = (buffer << 6) | static_cast<unsigned>(sextet);
    bits += 6;
    ++sextets;
    if (bits >= 8)
    {
      bits -= 8;
      bytes.push_back(static_cast<unsigned char>((buffer >> bits) & 0xFFu));
    }
  }
  // One sextet alone can not hold a byte, and padding never exceeds what completes a group of four.
  return sextets % 4 != 1 && padding <= 2 && (padding == 0 || (sextets + padding) % 4 == 0);
}
