#pragma once

#include "audio/AudioEventDescription.h"

#include <string>
#include <vector>

// One bank file: the buses it declares and the events it defines (format in README.md, "Audio banks").
class AudioBank
{
public:
  // False when the file can not be opened or parsed, or is not a JSON object. Each malformed event is
  // reported with the bank's path and left out; the well-formed rest of the bank is kept.
  bool Load(const std::string& path);

  std::vector<std::string> buses;
  std::vector<AudioEventDescription> events;
};
