#include "gameplay/AttachedEmitter.h"

#include "graphics/Emitter.h"
#include "graphics/GraphicPool.h"
#include "graphics/Renderer.h"
#include "graphics/ShaderPool.h"
#include "graphics/ShaderTexture.h"
#include "graphics/TextureCache.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"

#include <algorithm>

namespace
{
Renderer* RendererOf(const Object& owner)
{
  return owner.manager ? owner.manager->SpaceRenderer() : nullptr;
}
}

Emitter* AttachEmitter(Object& owner, const EmitterSettings& settings, const std::string& texturePath,
                       const glm::vec3& localPosition)
{
  Texture* texture = GetTexture(texturePath);
  auto* source = new Transform;
  auto* emitter = new Emitter(ShaderPool::textureShader, GraphicPool::textureGraphic, source, settings.rate,
                              settings.baseSize, settings.baseSpeed, settings.baseLifetime, settings.maximumAngle);
  emitter->Initialize();
  emitter->texture = texture;
  source->ChangeParent(&owner.transform);
  // The object's z scale of 0 would flatten the source onto the object's depth: the particles take the depth
  // asked for instead, so the wake and the fire lie beneath the tiles as they are meant to.
  source->SetPosition(glm::vec3(localPosition.x, localPosition.y, 0.0f));
  emitter->depthOffset = localPosition.z;
  if (Renderer* renderer = RendererOf(owner))
    renderer->Add(emitter);
  return emitter;
}

void DetachEmitter(Object& owner, Emitter* emitter)
{
  Renderer* renderer = RendererOf(owner);
  // Looked up first because the emitter may not be listed, for instance when the owner had no
  // manager at attach time.
  if (renderer && std::find(renderer->emitters.begin(), renderer->emitters.end(), emitter) != renderer->emitters.end())
    renderer->Remove(emitter);
  delete emitter;
}
