#include "graphics/Animation.h"

#include "core/EngineGlobals.h"
#include "core/Error.h"
#include "graphics/ShaderPool.h"
#include "graphics/SpriteRegistry.h"
#include "graphics/TextureCache.h"
#include "graphics/TextureSheet.h"
#include "graphics/TextureSheetSprite.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"

#include <cmath>
#include <iostream>

namespace
{
[[noreturn]] void Reject(const std::string& fault)
{
  Error error("Animation", "ReadAnimation");
  error.Add(fault);
  throw error;
}

unsigned ReadCount(const Json::Value& value, const char* key)
{
  const Json::Value& entry = value[key];
  if (!entry.isUInt() || entry.asUInt() == 0)
    Reject(std::string("The \"") + key + "\" value must be a whole number greater than 0.");
  return entry.asUInt();
}

Animation* Build(const Json::Value& value)
{
  if (!value.isObject())
    Reject("The Animation block must be a JSON object.");
  if (!value["texture"].isString())
    Reject("The \"texture\" value must be a string naming an image.");
  const std::string texture = value["texture"].asString();
  const unsigned columns = ReadCount(value, "columns");
  const unsigned rows = ReadCount(value, "rows");
  const unsigned frames = ReadCount(value, "frames");
  if (!value["totalTime"].isNumeric() || !(value["totalTime"].asFloat() > 0.0f))
    Reject("The \"totalTime\" value must be a number of seconds greater than 0.");
  const float totalTime = value["totalTime"].asFloat();

  TextureSheet* sheet = GetTextureSheet(texture, frames, rows, columns);
  if (!sheet)
    Reject("The texture sheet " + texture + " did not load.");
  // The first request for a path fixes its grid, so a sheet cached earlier may count no frames at all.
  if (sheet->totalFrames == 0)
    Reject("The texture sheet " + texture + " has no frames.");
  return new Animation(totalTime, sheet);
}

// Data that could not animate (a sheet that does not load, a period that never wraps) is reported
// and the object goes without the component, rather than fail every frame.
Component* ReadAnimation(Json::Value value)
{
  try
  {
    return Build(value);
  }
  catch (const Error& error)
  {
    std::cout << error;
    return nullptr;
  }
}
}

REGISTER_COMPONENT_READER("Animation", ReadAnimation);

Animation::Animation(float period, TextureSheet* sheet)
  : Component("Animation"), period(period), frameTime(period / static_cast<float>(sheet->totalFrames)), sheet(sheet)
{
}

void Animation::Initialize()
{
  owner->SetSprite(CreateTextureSheetSprite(ShaderPool::textureSheetShader, sheet));
}

TextureSheetSprite* Animation::ShownSprite() const
{
  auto* shown = owner ? dynamic_cast<TextureSheetSprite*>(owner->GetSprite()) : nullptr;
  return shown && shown->sheet == sheet ? shown : nullptr;
}

void Animation::Update()
{
  elapsed = std::fmod(elapsed + EngineGlobals::dt, period);
  TextureSheetSprite* sprite = ShownSprite();
  if (!sprite)
    return;
  // Float rounding at the very end of a pass can reach the frame count; show the last frame then.
  const unsigned last = sheet->totalFrames - 1;
  const auto frame = static_cast<unsigned>(elapsed / frameTime);
  sprite->SetFrameNumber(frame < last ? frame : last);
}
