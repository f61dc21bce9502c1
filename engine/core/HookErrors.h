#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

class Component;

// The frame's error boundary. An exception out of a component's hook must not end the frame or
// the game: it is logged as an error naming the component's kind and object, the component is
// disabled, and play goes on.
class HookErrors {
 public:
  // Calls `fn`, which runs `hook` of `component`; false when it threw (and was reported).
  template <class Fn>
  static bool Guard(Component& component, const char* hook, Fn&& fn) {
    try {
      fn();
      return true;
    } catch (...) {
      Fail(component, hook, std::current_exception());
      return false;
    }
  }
  // Reports `error` out of `hook` of `component` and disables it.
  static void Fail(Component& component, const char* hook, std::exception_ptr error);
  // "Kind on 'object'", the way the error lines name a component.
  static std::string Describe(const Component& component);
  // The exception's own text, or a stand-in for one that is not a std::exception.
  static std::string What(std::exception_ptr error);
  // The readable (demangled) name of a type.
  static std::string TypeName(const std::type_info& type);
};

}  // namespace engine
