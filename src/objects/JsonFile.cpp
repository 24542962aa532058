#include "objects/JsonFile.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

bool ReadTextFile(const std::string& path, std::string& text)
{
  // Only plain files: a directory can not be read, and a device or a pipe named by a data file (an
  // external tileset of "/dev/zero", say) would never end or never answer.
  std::error_code fault;
  if (!std::filesystem::is_regular_file(path, fault))
    return false;
  std::ifstream stream(path);
  if (!stream)
    return false;
  try
  {
    text.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
  }
  catch (const std::ios_base::failure&)
  {
    // The stream's buffer throws when the system refuses the read (a directory, a device).
    return false;
  }
  // Old content tools padded files with 0xFF bytes; everything from the first one is ignored.
  const std::size_t end = text.find('\xFF');
  if (end != std::string::npos)
    text.resize(end);
  return true;
}

bool ReadJsonFile(const std::string& path, Json::Value& root, ParseFailureWording wording)
{
  std::string text;
  if (!ReadTextFile(path, text))
  {
    std::cout << "Could not open the file: " << path << std::endl;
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
  std::cout << wording.before << messages << wording.after;
  std::cout << "in the file: " << path << std::endl;
  return false;
}
