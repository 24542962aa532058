/*
 * Reads numbers and strings out of a component's JSON entry and returns a fallback, with a message
 * on stdout, where jsoncpp would throw on a mismatched type. An absent key falls back silently.
 */
#include "physics/ComponentFields.h"

#include <iostream>

namespace
{
void ReportWrongType(const std::string& component, const char* key, const char* expected)
{
  std::cout << "Component " << component << ": \"" << key << "\" is not " << expected << "; the default is used"
            << std::endl;
}
}

namespace ComponentFields
{
bool CheckEntry(const Json::Value& entry, const std::string& component)
{
  if (entry.isObject() || entry.isNull())
    return true;
  std::cout << "Component " << component << ": the entry is not an object; the defaults are used" << std::endl;
  return false;
}

float Number(const Json::Value& entry, const std::string& component, const char* key, float fallback)
{
  // The object test comes first because isMember throws on an array, a string or a number. A key
  // that is present but null passes here and is reported below: {"mass": null} with fallback 0
  // prints a message and gives 0.
  if (!entry.isObject() || !entry.isMember(key))
    return fallback;
  const Json::Value& value = entry[key];
  if (!value.isNumeric())
  {
    ReportWrongType(component, key, "a number");
    return fallback;
  }
  return value.asFloat();
}

std::string Text(const Json::Value& entry, const std::string& component, const char* key,
                 const std::string& fallback)
{
  if (!entry.isObject() || !entry.isMember(key))
    return fallback;
  const Json::Value& value = entry[key];
  if (!value.isString())
  {
    ReportWrongType(component, key, "a string");
    return fallback;
  }
  return value.asString();
}
}
