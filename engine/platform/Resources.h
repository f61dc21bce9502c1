#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Authored text assets by path: "<root>/<path>.json". Every failure writes one error line naming
// the asset and returns nothing.
class Resources {
 public:
  // Overrides the asset root (the folder holding e.g. "Sequence/Sequence 1.json").
  static void SetRoot(std::filesystem::path root);
  // Back to the default root, ./assets.
  static void UseDefaultRoot();
  static std::filesystem::path Root();

  static std::optional<nlohmann::json> LoadJson(const std::string& path);
};

}  // namespace engine
