#pragma once

#include "audio/ParameterCurve.h"

#include <map>
#include <string>
#include <vector>

// One sound file of an event; every layer of an event starts with the others and stays sample-aligned.
struct AudioLayer
{
  std::string file;  // relative to the audio folder
  bool loop = false;
  float gain = 1.0f;
  std::vector<ParameterCurve> curves;
};

// An event as a bank defines it: what plays, where it is mixed and how parameters shape it.
struct AudioEventDescription
{
  std::string path;
  std::string bus;
  float fadeOut = 0.0f;  // seconds of decay for a stop that allows a fade
  // Held where it is while the game is paused (a line of the radio talk), rather than playing on.
  bool holds = false;
  std::map<std::string, float> parameters;  // name -> initial value
  // name -> units a second: a parameter with one moves to each new value at that speed instead of at once,
  // so a song's layers build up rather than switch in and an engine spools up.
  std::map<std::string, float> seekSpeeds;
  std::vector<AudioLayer> layers;
};
