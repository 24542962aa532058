#pragma once

#include <json/json.h>
#include <string>
#include <vector>

// Guarded reads of a component's JSON entry. A key of the wrong type is reported (naming the component
// and the key) and reads as its fallback, so a bad archetype never throws out of a reader.
namespace ComponentFields
{
// A key of the wrong type, or (key empty) an entry that is not an object.
struct FieldFault
{
  std::string component;
  std::string key;
  std::string text;
};

// While one lives on this thread, the reports go to it instead of the log: a loader that builds a
// component to check it names its file beside each, and drops the keys so no later build reports again.
class FieldFaults
{
public:
  FieldFaults();
  ~FieldFaults();
  FieldFaults(const FieldFaults&) = delete;
  FieldFaults& operator=(const FieldFaults&) = delete;

  const std::vector<FieldFault>& Found() const { return found; }
  void Add(FieldFault fault) { found.push_back(std::move(fault)); }

private:
  FieldFaults* outer;
  std::vector<FieldFault> found;
};

// False (after a report) when the entry is neither an object nor absent.
bool CheckEntry(const Json::Value& entry, const std::string& component);
float Number(const Json::Value& entry, const std::string& component, const char* key, float fallback);
std::string Text(const Json::Value& entry, const std::string& component, const char* key,
                 const std::string& fallback);
}
