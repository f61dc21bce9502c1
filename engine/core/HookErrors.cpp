/*
 * Turns a caught hook exception into an error line and a disabled component.
 */
#include "engine/core/HookErrors.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

std::string HookErrors::TypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates with malloc, so free must release the result; on failure the raw name
  // is used.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string HookErrors::What(std::exception_ptr error) {
  try {
    // Rethrowing is how the stored exception's type is reached; a null pointer falls through to
    // the fixed text.
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
  }
  return "an exception that is not a std::exception";
}

std::string HookErrors::Describe(const Component& component) {
  return TypeName(typeid(component)) + " on '" + component.name() + "'";
}

void HookErrors::Fail(Component& component, const char* hook, std::exception_ptr error) {
  // Logged before disabling, so this line precedes any error from the disable hook.
  Log::Error(std::string(hook) + " of " + Describe(component) + " threw: " + What(error) +
             "; the component is disabled.");
  // Its disable hook is guarded too; a second throw there is reported and changes nothing more.
  component.SetEnabled(false);
}

}  // namespace engine
