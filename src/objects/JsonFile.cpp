#include "objects/JsonFile.h"

#include <filesystem>
#include <fstream>
#include <iostream>

bool ReadFileBytes(const std::string& path, std::uintmax_t maxBytes, std::string& bytes)
{
  // Only plain files have a size: a directory can not be read, and a device or a pipe named by a data file
  // (an external tileset or a sound of "/dev/zero", say) would never end or never answer.
  std::error_code fault;
  const std::uintmax_t size = std::filesystem::file_size(path, fault);
  if (fault || size > maxBytes)
    return false;
  std::ifstream stream(path, std::ios::binary);
  if (!stream)
    return false;
  // Read up to the size taken above, whatever the file does meanwhile.
  bytes.resize(static_cast<std::size_t>(size));
  stream.read(bytes.data(), static_cast<std::streamsize>(size));
  bytes.resize(static_cast<std::size_t>(stream.gcount()));
  return !stream.bad();
}

bool ReadTextFile(const std::string& path, std::string& text)
{
  if (!ReadFileBytes(path, MaxTextFileBytes, text))
    return false;
  // Old content tools padded files with 0xFF bytes; everything from the first one is ignored.
  const std::size_t end = text.find('\xFF');
  if (end != std::string::npos)
    text.resize(end);
  // Some editors begin a UTF-8 file with a byte order mark, which the JSON reader takes for a syntax error.
  const std::string byteOrderMark = "\xEF\xBB\xBF";
  if (text.compare(0, byteOrderMark.size(), byteOrderMark) == 0)
    text.erase(0, byteOrderMark.size());
  return true;
}

bool ReadJsonFileQuietly(const std::string& path, Json::Value& root, std::string& fault, ParseFailureWording wording)
{
  std::string text;
  if (!ReadTextFile(path, text))
  {
    fault = "Could not open the file: " + path + "\n";
    return false;
  }
  Json::Reader reader;
  bool parsed = false;
  std::string messages;
  try
  {
    parsed = reader.parse(text, root);
    messages = reader.getFormattedErrorMessages();
  }
  catch (const Json::Exception& error)
  {
    // The reader throws instead of reporting when arrays or objects nest too deeply.
    messages = std::string("* ") + error.what() + "\n";
  }
  if (parsed)
    return true;
  root = Json::Value();
  fault = wording.before + messages + wording.after + "in the file: " + path + "\n";
  return false;
}

bool ReadJsonFile(const std::string& path, Json::Value& root, ParseFailureWording wording)
{
  std::string fault;
  if (ReadJsonFileQuietly(path, root, fault, wording))
    return true;
  std::cout << fault << std::flush;
  return false;
}
