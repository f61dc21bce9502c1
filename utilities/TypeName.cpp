/*
 * Demangles a type's runtime name and dots its scopes, keeping the raw name when demangling fails.
 */
#include "utilities/TypeName.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace PELLORA {

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
  for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) name.replace(at, 2, ".");
  return name;
}

}  // namespace PELLORA
