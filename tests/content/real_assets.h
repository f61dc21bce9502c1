#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Resources.h"
#include "tests/support/ScratchFolder.h"

namespace scenetest {

// A copy of the game's own assets used as the asset root while it lives, so that a test can
// spoil or reshape one file and keep every other one real.
class RealAssetsCopy {
 public:
  RealAssetsCopy() {
    std::filesystem::copy(engine::Resources::Root(), root_.path(), std::filesystem::copy_options::recursive);
    engine::Resources::SetRoot(root_.path());
  }
  ~RealAssetsCopy() { engine::Resources::UseDefaultRoot(); }
  RealAssetsCopy(const RealAssetsCopy&) = delete;
  RealAssetsCopy& operator=(const RealAssetsCopy&) = delete;

  static std::string SequencePath(const std::string& number) { return "Sequence/Sequence " + number + ".json"; }
  nlohmann::json Read(const std::string& assetPath) const {
    return nlohmann::json::parse(std::ifstream(root_ / assetPath));
  }
  void Write(const std::string& assetPath, const std::string& text) { std::ofstream(root_ / assetPath) << text; }

 private:
  support::ScratchFolder root_{"assets"};
};

}  // namespace scenetest
