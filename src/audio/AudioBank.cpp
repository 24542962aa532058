/*
 * Turns a bank's JSON into bus names and event descriptions, checking values as it reads them. The
 * readers nest: Load calls ReadEvent, which calls ReadLayer for its layers, which calls ReadCurve
 * for their curves. A fault at any depth below ReadEvent throws Malformed, which unwinds to the
 * loop in Load, so one bad curve costs its whole event but not the events around it. Faults in the
 * bus list are reported on the spot instead, as they belong to no event.
 */
#include "audio/AudioBank.h"

#include "audio/AudioJson.h"
#include "audio/AudioLog.h"

#include <algorithm>
#include <filesystem>

namespace
{
// Thrown while one event is read; the event is then reported and left out.
struct Malformed
{
  std::string fault;
};

// The argument must be a JSON object or null, since JsonCpp's isMember raises an error on other
// types; the callers check isObject first for that reason. A missing key and an explicit null look
// the same to them.
const Json::Value& Member(const Json::Value& object, const char* key)
{
  // Static because a reference to it is returned and must outlive the call.
  static const Json::Value absent;
  return object.isMember(key) ? object[key] : absent;
}

float ReadNumber(const Json::Value& object, const char* key, float fallback, float lowest)
{
  const Json::Value& value = Member(object, key);
  if (value.isNull())
    return fallback;
  if (!value.isNumeric())
    throw Malformed{std::string("\"") + key + "\" is not a number"};
  const float number = value.asFloat();
  // The bound itself passes: with a lowest of 0, a gain of 0 is accepted and -0.5 is refused.
  if (number < lowest)
    throw Malformed{std::string("\"") + key + "\" is below " + std::to_string(static_cast<int>(lowest))};
  return number;
}

std::string ReadText(const Json::Value& object, const char* key)
{
  const Json::Value& value = Member(object, key);
  if (!value.isString() || value.asString().empty())
    throw Malformed{std::string("\"") + key + "\" is not a non-empty string"};
  return value.asString();
}

// Sound files are named relative to the audio folder and must stay in it: "../../dev/zero" must not reach
// the decoder. A NUL would cut the name short where the file system reads it.
bool StaysInAudioFolder(const std::string& file)
{
  // Normalising folds the dots by text alone, so "music/../../x.ogg" becomes "../x.ogg" and is
  // caught by its first part, while "music/../x.ogg" becomes "x.ogg" and passes. Reading begin()
  // needs a non-empty path, which ReadText has ensured.
  const std::filesystem::path normal = std::filesystem::path(file).lexically_normal();
  return file.find('\0') == std::string::npos && normal.is_relative() && *normal.begin() != "..";
}

ParameterCurve ReadCurve(const Json::Value& json, const std::map<std::string, float>& parameters)
{
  if (!json.isObject())
    throw Malformed{"a curve is not an object"};
  ParameterCurve curve;
  curve.parameter = ReadText(json, "parameter");
  // A misspelt name would otherwise go unnoticed: LayerGain evaluates the curve of an unknown
  // parameter at 0.
  if (parameters.count(curve.parameter) == 0)
    throw Malformed{"the curve parameter \"" + curve.parameter + "\" is not among the event's \"parameters\""};
  const Json::Value& points = Member(json, "points");
  if (!points.isArray() || points.empty())
    throw Malformed{"the \"points\" of a curve are not a non-empty array"};
  for (const Json::Value& point : points)
  {
    if (!point.isArray() || point.size() != 2 || !point[0].isNumeric() || !point[1].isNumeric())
      throw Malformed{"a curve point is not a pair of numbers"};
    curve.points.emplace_back(point[0].asFloat(), point[1].asFloat());
  }
  // The file may list points in any order; two points at the same input keep the order it gives
  // them.
  std::stable_sort(curve.points.begin(), curve.points.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return curve;
}

bool ReadFlag(const Json::Value& object, const char* key)
{
  const Json::Value& flag = Member(object, key);
  if (!flag.isNull() && !flag.isBool())
    throw Malformed{std::string("\"") + key + "\" is not true or false"};
  return flag.isBool() && flag.asBool();
}

AudioLayer ReadLayer(const Json::Value& json, const std::map<std::string, float>& parameters)
{
  if (!json.isObject())
    throw Malformed{"a layer is not an object"};
  AudioLayer layer;
  layer.file = ReadText(json, "file");
  if (!StaysInAudioFolder(layer.file))
    throw Malformed{"the sound file \"" + layer.file + "\" is not inside the audio folder"};
  layer.loop = ReadFlag(json, "loop");
  layer.gain = ReadNumber(json, "gain", 1.0f, 0.0f);
  const Json::Value& curves = Member(json, "curves");
  if (!curves.isNull() && !curves.isArray())
    throw Malformed{"\"curves\" is not an array"};
  // A null has no elements, so a layer without curves skips the loop and keeps its plain gain.
  for (const Json::Value& curve : curves)
    layer.curves.push_back(ReadCurve(curve, parameters));
  return layer;
}

AudioEventDescription ReadEvent(const std::string& path, const Json::Value& json)
{
  if (!json.isObject())
    throw Malformed{"it is not an object"};
  AudioEventDescription event;
  event.path = path;
  event.bus = ReadText(json, "bus");
  event.fadeOut = ReadNumber(json, "fadeOut", 0.0f, 0.0f);
  event.holds = ReadFlag(json, "holds");
  const Json::Value& parameters = Member(json, "parameters");
  if (!parameters.isNull() && !parameters.isObject())
    throw Malformed{"\"parameters\" is not an object"};
  // Parameters come before the seek speeds and the layers, because both are checked against
  // event.parameters.
  for (const std::string& name : parameters.getMemberNames())
  {
    if (!parameters[name].isNumeric())
      throw Malformed{"the parameter \"" + name + "\" has no number as its initial value"};
    event.parameters[name] = parameters[name].asFloat();
  }
  const Json::Value& seekSpeeds = Member(json, "seekSpeeds");
  if (!seekSpeeds.isNull() && !seekSpeeds.isObject())
    throw Malformed{"\"seekSpeeds\" is not an object"};
  for (const std::string& name : seekSpeeds.getMemberNames())
  {
    if (event.parameters.count(name) == 0)
      throw Malformed{"the seek speed of \"" + name + "\" is for no parameter of the event"};
    // Written as a negation so that a NaN would fail too. At speed 0 Seek would never reach its
    // target, and a negative speed would move away from it.
    if (!seekSpeeds[name].isNumeric() || !(seekSpeeds[name].asFloat() > 0.0f))
      throw Malformed{"the seek speed of \"" + name + "\" is not a number above 0"};
    event.seekSpeeds[name] = seekSpeeds[name].asFloat();
  }
  const Json::Value& layers = Member(json, "layers");
  if (!layers.isArray() || layers.empty())
    throw Malformed{"\"layers\" is not a non-empty array"};
  for (const Json::Value& layer : layers)
    event.layers.push_back(ReadLayer(layer, event.parameters));
  return event;
}

void ReadBuses(const std::string& path, const Json::Value& json, std::vector<std::string>& buses)
{
  if (json.isNull())
    return;
  if (!json.isArray())
  {
    ReportAudioError("malformed bank " + path + ": \"buses\" is not an array");
    return;
  }
  for (const Json::Value& bus : json)
  {
    if (bus.isString())
      buses.push_back(bus.asString());
    else
      ReportAudioError("malformed bank " + path + ": a bus name is not a string");
  }
}
}

bool AudioBank::Load(const std::string& path)
{
  Json::Value root;
  if (!ReadAudioJson(path, "bank", root))
    return false;
  if (!root.isObject())
  {
    ReportAudioError("malformed bank " + path + ": the file is not a JSON object");
    return false;
  }
  // Appends, as the events below do, so loading into a bank that already holds something adds to
  // it.
  ReadBuses(path, Member(root, "buses"), buses);
  const Json::Value& events = Member(root, "events");
  if (!events.isNull() && !events.isObject())
  {
    ReportAudioError("malformed bank " + path + ": \"events\" is not an object");
    return true;
  }
  for (const std::string& eventPath : events.getMemberNames())
  {
    try
    {
      // ReadEvent throws before push_back runs, so a half-read event never enters the list. The
      // local JSON value hides the member of the same name, hence this->.
      this->events.push_back(ReadEvent(eventPath, events[eventPath]));
    }
    catch (const Malformed& malformed)
    {
      ReportAudioError("malformed bank " + path + ": event \"" + eventPath + "\": " + malformed.fault);
    }
  }
  return true;
}
