/*
 * Adds up frame times and asks the manager to destroy the owner once the total passes the limit
 * read from the archetype.
 */
#include "gameplay/TimedDestroy.h"

#include "core/EngineGlobals.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "physics/ComponentFields.h"

namespace
{
const char* const ComponentName = "TimedDestroy";
}

TimedDestroy::TimedDestroy(float time) : Component(ComponentName), time(time) {}

void TimedDestroy::Update()
{
  elapsed += EngineGlobals::dt;
  // Strictly longer: an object given 0.5 s is still there after exactly 0.5 s of frames.
  if (elapsed > time)
    owner->manager->Destroy(owner);
}

Component* ReadTimedDestroy(Json::Value value)
{
  ComponentFields::CheckEntry(value, ComponentName);
  // A time of 0 removes the object at its first update with a frame time above 0.
  return new TimedDestroy(ComponentFields::Number(value, ComponentName, "time", 0.0f));
}

REGISTER_COMPONENT_READER("TimedDestroy", ReadTimedDestroy);
