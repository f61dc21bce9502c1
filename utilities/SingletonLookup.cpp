/*
 * Fills fixed fmt patterns to make the singleton lookup's log texts and object name; it keeps no
 * state, so calls need no lock or order.
 */
#include "utilities/SingletonLookup.h"

#include <fmt/format.h>

namespace PELLORA {
namespace {

// These patterns pass through fmt::runtime, which skips the compile-time check: a placeholder
// without a matching argument throws fmt::format_error only when the text is built.
constexpr std::string_view kQuitting = "[{0}<{1}>] Instance will not be returned because the application is quitting.";
constexpr std::string_view kCreating =
    "[{0}<{1}>] An instance is needed in the scene and no existing instances were found, so a new instance will be "
    "created.";
constexpr std::string_view kDuplicates =
    "[{0}<{1}>] There should never be more than one {2} of type {3} in the scene, but {4} were found. The first "
    "instance found will be used, and all others will be destroyed.";
constexpr std::string_view kObjectName = "({0}){1}";

}  // namespace

std::string SingletonLookup::QuittingWarning(std::string_view base, std::string_view type) {
  return fmt::format(fmt::runtime(kQuitting), base, type);
}

std::string SingletonLookup::CreatingLine(std::string_view base, std::string_view type) {
  return fmt::format(fmt::runtime(kCreating), base, type);
}

// The pattern numbers its arguments, so base and type are passed again for {2} and {3}, which puts
// the count at {4}.
std::string SingletonLookup::DuplicatesWarning(std::string_view base, std::string_view type, size_t found) {
  return fmt::format(fmt::runtime(kDuplicates), base, type, base, type, found);
}

std::string SingletonLookup::CreatedObjectName(std::string_view base, std::string_view type) {
  return fmt::format(fmt::runtime(kObjectName), base, type);
}

}  // namespace PELLORA
