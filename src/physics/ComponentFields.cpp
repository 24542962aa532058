/*
 * Reads numbers and strings from a component's JSON entry, returning the caller's fallback when a
 * key is missing or mistyped. Mistyped values are reported to the thread's innermost live
 * collector, or printed to standard output when there is none.
 */
#include "physics/ComponentFields.h"

#include <iostream>

namespace
{
thread_local ComponentFields::FieldFaults* gathering = nullptr;

void Report(ComponentFields::FieldFault fault)
{
  if (gathering)
    gathering->Add(std::move(fault));
  else
    std::cout << "Component " << fault.component << ": " << fault.text << std::endl;
}

void ReportWrongType(const std::string& component, const char* key, const char* expected)
{
  Report({component, key, "\"" + std::string(key) + "\" is not " + expected + "; the default is used"});
}
}

namespace ComponentFields
{
FieldFaults::FieldFaults() : outer(gathering)
{
  gathering = this;
}

FieldFaults::~FieldFaults()
{
  // Collectors nest like a stack, so they must die in reverse order of creation or this would
  // leave a dangling pointer.
  gathering = outer;
}

bool CheckEntry(const Json::Value& entry, const std::string& component)
{
  if (entry.isObject() || entry.isNull())
    return true;
  Report({component, "", "the entry is not an object; the defaults are used"});
  return false;
}

float Number(const Json::Value& entry, const std::string& component, const char* key, float fallback)
{
  // Tested here again because ReadPhysics reads on after a failed CheckEntry, and isMember throws
  // on a string or number.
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
  // An explicit null is reported here, while a missing key falls back silently.
  if (!value.isString())
  {
    ReportWrongType(component, key, "a string");
    return fallback;
  }
  return value.asString();
}
}
