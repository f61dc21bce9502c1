/*
 * Demangles a type's runtime name and rewrites it with dots, starting from the raw name if
 * demangling fails.
 */
#include "utilities/TypeName.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#include <cxxabi.h>

namespace PELLORA {

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  // The demangled buffer comes from malloc, hence free above; raw points into it, so it must
  // outlive the loop.
  const std::string_view raw = (status == 0 && demangled) ? demangled.get() : type.name();
  // "::" becomes "."; built by appending, which also keeps g++'s overlap warning quiet.
  std::string name;
  name.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
      name += '.';
      // Steps over the pair's second colon.
      ++i;
    } else {
      name += raw[i];
    }
  }
  return name;
}

}  // namespace PELLORA
