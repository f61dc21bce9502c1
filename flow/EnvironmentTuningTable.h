#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "flow/EnvironmentType.h"

// The authored look of one environment type. Colours are r, g, b, a in 0..1.
struct EnvironmentTuning {
  PELLORA::EnvironmentType type = PELLORA::EnvironmentType::PlainSnowWhite;
  std::string name;        // spelled as the EnvironmentType member
  std::string decoration;  // one of kDecorations: the kind of scenery beside the course
  glm::vec4 trackColor{1.0f};
  glm::vec4 sideTrackColors{1.0f};
  glm::vec4 skyColor{1.0f};
  glm::vec4 decorationColor{1.0f};
};

// The environment table of "tuning/environments", one record per EnvironmentType value.
//
// JSON form: { "environments": [ { "name", "decoration", "trackColor", "sideTrackColors",
// "skyColor", "decorationColor" } … one per type, any order ] }.
class EnvironmentTuningTable {
 public:
  static constexpr std::string_view kPath = "tuning/environments";
  // The decorations an environment is dressed with.
  static constexpr std::string_view kPlain = "plain";
  static constexpr std::string_view kPyramids = "pyramids";
  static constexpr std::string_view kMountains = "mountains";
  static constexpr std::string_view kTrees = "trees";
  static constexpr std::string_view kPlants = "plants";
  static constexpr std::string_view kHills = "hills";
  static constexpr std::array<std::string_view, 6> kDecorations = {kPlain, kPyramids, kMountains,
                                                                   kTrees, kPlants,   kHills};

  // Empty, with an error line naming the asset and the problem, when it cannot be used.
  static std::optional<EnvironmentTuningTable> Load(const std::string& path = std::string(kPath));
  // Empty, with the first problem in `problem`, when the document is not a well-formed table.
  static std::optional<EnvironmentTuningTable> Parse(const nlohmann::json& document, std::string& problem);

  const EnvironmentTuning& operator[](PELLORA::EnvironmentType type) const {
    return environments_[static_cast<size_t>(PELLORA::EnvironmentTypeIndex(type))];
  }
  // Indexed by EnvironmentType value.
  const std::array<EnvironmentTuning, PELLORA::kEnvironmentTypeCount>& environments() const { return environments_; }

 private:
  std::array<EnvironmentTuning, PELLORA::kEnvironmentTypeCount> environments_{};
};
