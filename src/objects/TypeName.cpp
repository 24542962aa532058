/*
 * Reduces a type's runtime name to the part after its last "::", starting from the demangled text
 * or, when demangling fails, from the raw name.
 */
#include "objects/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

std::string PlainTypeName(const std::type_info& type)
{
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  const std::size_t scope = name.rfind("::");
  return scope == std::string::npos ? name : name.substr(scope + 2);
}
