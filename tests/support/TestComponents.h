#pragma once

#include "objects/Component.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"

#include <functional>
#include <string>
#include <vector>

// A component that records its calls into a shared log and can run an action in its update.
class Probe : public Component
{
public:
  Probe(std::string label, std::vector<std::string>* log) : Component("Probe"), label(std::move(label)), log(log) {}
  ~Probe() override
  {
    if (log)
      log->push_back(label + ".destroy");
  }
  void Update() override
  {
    if (log)
      log->push_back(label + ".update");
    if (onUpdate)
      onUpdate(*this);
  }
  void Initialize() override
  {
    if (log)
      log->push_back(label + ".init");
  }

  std::string label;
  std::vector<std::string>* log;
  std::function<void(Probe&)> onUpdate;
};
