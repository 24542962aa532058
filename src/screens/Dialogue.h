#pragma once

#include "objects/Component.h"

#include <cstdint>
#include <json/json.h>

class Object;

// The timed conversation between the cadet and the captain on its object, the dialogue box. Nothing shows
// for five seconds; the box and both portraits fade in during the sixth; four lines follow, each with its
// text, its voice and the speaker's portrait lit; at 17 s everything fades out, and at 18 s the component
// removes its space. No input changes it; it stops only while its space is paused.
class Dialogue : public Component
{
public:
  static constexpr std::int32_t LineCount = 4;

  Dialogue() : Component("Dialogue") {}
  void Initialize() override;
  void Update() override;

  Object* cadetPicture = nullptr;
  Object* captainPicture = nullptr;
  // Seconds this component has been updated.
  float time = 0.0f;
  // Lines started so far.
  std::int32_t step = 0;
  Object* textBox = nullptr;

private:
  void FollowBox();
  void SetFade(float alpha);
  void StartLine();
};

Component* ReadDialogue(Json::Value value);
