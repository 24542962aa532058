#pragma once

#include <string>

class Object;

// Base of all behaviour attached to objects. The virtual slots keep a fixed order:
// destructor, Update, Initialize, and a one-argument hook.
class Component
{
public:
  explicit Component(std::string name) : name(std::move(name)) {}
  virtual ~Component() = default;
  virtual void Update() {}
  virtual void Initialize() {}
  virtual void Hook(void*) {}

  Object* owner = nullptr;
  std::string name;
};
