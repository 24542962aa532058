#pragma once

#include <json/json.h>
#include <string>

// Reads one of the audio folder's JSON files. A file that can not be opened or parsed is reported on one
// "Audio error" line naming the kind of file, its path and the parser's fault; the result is then false.
bool ReadAudioJson(const std::string& path, const std::string& kind, Json::Value& root);
