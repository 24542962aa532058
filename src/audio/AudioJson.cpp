/*
 * Reads the whole file as text, parses it into root and sends either kind of failure to the audio
 * log. A file that can not be opened leaves root as the caller passed it, while a failed parse
 * sets it to null.
 */
#include "audio/AudioJson.h"

#include "audio/AudioLog.h"
#include "objects/JsonFile.h"

namespace
{
// The reader's report spans several lines; the audio log keeps one line per fault.
std::string OneLine(std::string text)
{
  // Trailing breaks go first, so they do not turn into spaces at the end of the line.
  while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
    text.pop_back();
  for (char& c : text)
    if (c == '\n' || c == '\r')
      c = ' ';
  return text;
}
}

bool ReadAudioJson(const std::string& path, const std::string& kind, Json::Value& root)
{
  std::string text;
  if (!ReadTextFile(path, text))
  {
    ReportAudioError("cannot open " + kind + " " + path);
    return false;
  }
  Json::Reader reader;
  std::string messages;
  try
  {
    if (reader.parse(text, root))
      return true;
    messages = reader.getFormattedErrorMessages();
  }
  catch (const Json::Exception& error)
  {
    // The parser returns false for a syntax error but throws for some faults, such as nesting
    // beyond its limit; both end in the same report.
    messages = error.what();
  }
  // A failed parse can leave part of the document in root.
  root = Json::Value();
  ReportAudioError("malformed " + kind + " " + path + ": " + OneLine(messages));
  return false;
}
