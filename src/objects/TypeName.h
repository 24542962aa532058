#pragma once

#include <string>
#include <typeinfo>

// The plain class name of a type (no namespace, no compiler decoration).
std::string PlainTypeName(const std::type_info& type);

template <typename T>
const std::string& PlainTypeName()
{
  static const std::string name = PlainTypeName(typeid(T));
  return name;
}
