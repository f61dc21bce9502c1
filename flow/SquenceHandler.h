#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "flow/SequenceManager.h"

// Holds the first level sequence for the scene; nothing reads it.
class SquenceHandler : public engine::Component {
 public:
  static constexpr const char* kPath = "Sequence/Sequence 1";

  std::optional<PELLORA::SequenceManager> _SequenceManager;

  void Awake() override;
};
