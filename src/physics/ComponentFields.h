#pragma once

#include <json/json.h>
#include <string>

// Guarded reads of a component's JSON entry. A key of the wrong type is reported (naming the component
// and the key) and reads as its fallback, so a bad archetype never throws out of a reader.
namespace ComponentFields
{
// False (after a report) when the entry is neither an object nor absent.
bool CheckEntry(const Json::Value& entry, const std::string& component);
float Number(const Json::Value& entry, const std::string& component, const char* key, float fallback);
std::string Text(const Json::Value& entry, const std::string& component, const char* key,
                 const std::string& fallback);
}
