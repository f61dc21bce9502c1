#pragma once

#include <string>
#include <typeinfo>

namespace PELLORA {

// The full name of a type as the debug log shows it: the C++ qualified name with "." between
// namespaces and classes ("PELLORA::CoinAnimator" reads "PELLORA.CoinAnimator", a class in the
// global namespace just "ItemManager"). Template arguments keep their C++ spelling; a type in an
// unnamed namespace reads "(anonymous namespace).X".
std::string ReadableTypeName(const std::type_info& type);

// ReadableTypeName of T, worked out once per T.
template <class T>
const std::string& TypeName() {
  static const std::string name = ReadableTypeName(typeid(T));
  return name;
}

}  // namespace PELLORA
