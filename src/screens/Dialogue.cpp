#include "screens/Dialogue.h"

#include "audio/SoundEmitter.h"
#include "core/EngineGlobals.h"
#include "graphics/ShaderPool.h"
#include "graphics/SpriteRegistry.h"
#include "graphics/TextureCache.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "screens/SpriteAlpha.h"
#include "spaces/SpaceManager.h"

#include <string>
#include <vector>

namespace
{
const std::string PictureFolder = "Resources/Visual/Dialogue/";
const char* const CadetDimmed = "CadetLowlight.png";
const char* const CadetSpeaking = "CadetHighlight.png";
const char* const CaptainDimmed = "CaptainLowlight.png";
const char* const CaptainSpeaking = "CaptainHighlight.png";

constexpr float PortraitScale = 6.0f;
constexpr float TextScale = 10.0f;
// The portraits stand either side of the text, in the frames the dialogue box draws for them.
constexpr float PortraitOffsetX = 16.25f;
constexpr float PortraitOffsetY = -1.5f;
constexpr float InFront = 2.0f;
constexpr float FadeInStart = 5.0f;
constexpr float FadeOutEnd = 18.0f;
constexpr float FadeOutStart = FadeOutEnd - 1.0f;

// One row of the script: when it starts, its text, the portraits it changes (null: unchanged) and the
// voice on the owner's sound emitter.
struct Line
{
  float after;
  const char* text;
  const char* cadet;
  const char* captain;
  const char* voice;
};

const Line Script[Dialogue::LineCount] = {
  {6.0f, "Line1.png", nullptr, CaptainSpeaking, "Dialogue1"},
  {11.0f, "Line2.png", CadetSpeaking, CaptainDimmed, "Dialogue2"},
  {13.0f, "Line3.png", nullptr, nullptr, "Dialogue3"},
  {16.0f, "Line4.png", CadetDimmed, CaptainSpeaking, "Dialogue4"},
};

// Every picture the script's lines show; DecodeInBackground takes each once.
std::vector<std::string> ScriptPictures()
{
  std::vector<std::string> paths;
  for (const Line& line : Script)
    for (const char* picture : {line.text, line.cadet, line.captain})
      if (picture)
        paths.push_back(PictureFolder + picture);
  return paths;
}

// A fresh, fully opaque sprite of the picture in the object's place in its space's renderer.
void ShowPicture(Object* object, const std::string& picture)
{
  ObjectManager& objects = *object->manager;
  objects.HideSprite(object);
  object->SetSprite(CreateTextureSprite(ShaderPool::textureShader, GetTexture(PictureFolder + picture)));
  objects.ShowSprite(object);
}

Object* MakePicture(ObjectManager& objects, const char* name, float scale)
{
  Object* picture = objects.AddObject(name);
  picture->transform.SetScale(glm::vec3(scale, scale, scale));
  return picture;
}
}

void Dialogue::Initialize()
{
  ObjectManager& objects = *owner->manager;
  cadetPicture = MakePicture(objects, "picture1", PortraitScale);
  ShowPicture(cadetPicture, CadetDimmed);
  captainPicture = MakePicture(objects, "picture2", PortraitScale);
  ShowPicture(captainPicture, CaptainDimmed);
  textBox = MakePicture(objects, "text", TextScale);
  SetFade(0.0f);
  // The lines start seconds from now: their pictures, decoded meanwhile, are then ready without a frame's
  // wait (each text is a screen-wide picture).
  DecodeInBackground(ScriptPictures());
}

void Dialogue::Update()
{
  time += EngineGlobals::dt;
  if (step == 0)
  {
    FollowBox();
    SetFade(time - FadeInStart);
  }
  // A long frame may start several lines at once, in order.
  while (step < LineCount && time > Script[step].after)
    StartLine();
  if (step < LineCount)
    return;
  if (time > FadeOutStart)
  {
    SetSpriteAlpha(textBox, 0.0f);
    SetFade(FadeOutEnd - time);
  }
  if (time > FadeOutEnd)
  {
    SpaceManager::Remove(owner->manager->space);
    owner->manager->Destroy(owner);
  }
}

void Dialogue::FollowBox()
{
  const glm::vec3 box = owner->transform.position;
  cadetPicture->transform.SetPosition(box + glm::vec3(-PortraitOffsetX, PortraitOffsetY, InFront));
  captainPicture->transform.SetPosition(box + glm::vec3(PortraitOffsetX, PortraitOffsetY, InFront));
  textBox->transform.SetPosition(box + glm::vec3(0.0f, 0.0f, InFront));
}

void Dialogue::SetFade(float alpha)
{
  SetSpriteAlpha(owner, alpha);
  SetSpriteAlpha(cadetPicture, alpha);
  SetSpriteAlpha(captainPicture, alpha);
}

void Dialogue::StartLine()
{
  const Line& line = Script[step];
  ShowPicture(textBox, line.text);
  if (line.cadet)
    ShowPicture(cadetPicture, line.cadet);
  if (line.captain)
    ShowPicture(captainPicture, line.captain);
  if (auto* voices = owner->GetComponent<SoundEmitter>())
    voices->Play(line.voice);
  ++step;
}

Component* ReadDialogue(Json::Value)
{
  return new Dialogue;
}

REGISTER_COMPONENT_READER("Dialogue", ReadDialogue);
