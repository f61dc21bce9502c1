#include "engine/platform/Resources.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::optional<std::filesystem::path>& OverrideRoot() {
  static std::optional<std::filesystem::path> root;
  return root;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) { OverrideRoot() = std::move(root); }

void Resources::UseDefaultRoot() { OverrideRoot().reset(); }

std::filesystem::path Resources::Root() { return OverrideRoot().value_or(std::filesystem::path("assets")); }

std::optional<nlohmann::json> Resources::LoadJson(const std::string& path) {
  const std::filesystem::path file = Root() / (path + ".json");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    Log::Error("Asset \"" + path + "\" not found: no file " + file.string() + ".");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    Log::Error("Asset \"" + path + "\" is not valid JSON (" + file.string() + "): " + e.what());
    return std::nullopt;
  }
}

}  // namespace engine
