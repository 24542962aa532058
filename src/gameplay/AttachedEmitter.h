#pragma once

#include <glm/glm.hpp>
#include <string>

class Emitter;
class Object;

// The shape of an emitter's particles, in the order the emitter takes them.
struct EmitterSettings
{
  float rate;
  float baseSize;
  float baseSpeed;
  float baseLifetime;
  int maximumAngle;
};

// A textured particle emitter whose source rides on the object at a local position (its z: how far along z
// from the object the particles are born), listed in the
// renderer of the object's space (which draws and advances it). The caller owns it and must end it with
// DetachEmitter, so the renderer never keeps a deleted emitter.
Emitter* AttachEmitter(Object& owner, const EmitterSettings& settings, const std::string& texturePath,
                       const glm::vec3& localPosition);
// Takes the emitter out of the renderer of the owner's space (where it is listed) and deletes it, with
// its source transform.
void DetachEmitter(Object& owner, Emitter* emitter);
