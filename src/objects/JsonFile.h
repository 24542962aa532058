#pragma once

#include <json/json.h>
#include <string>

// Reads a data file the way every loader of the engine does: text up to the end of the file or up to
// a 0xFF byte, parsed by JsonCpp's Reader. On failure the fault is printed ("parsing failed" and the
// reader's messages, or the file that could not be opened, each followed by the file's name) and the
// result is false.
bool ReadJsonFile(const std::string& path, Json::Value& root);

// The file's text up to the end or a 0xFF byte; false when the file can not be opened.
bool ReadTextFile(const std::string& path, std::string& text);
